#include "gui/Container.h"

#include <GL/gl.h>

#include <iterator>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "Logger.h"
#include "gui/GUIHandler.h"

namespace GUI {

namespace {

bool IsMouse(int32_t type) {
  return type == gui_message::kMouseDown || type == gui_message::kMouseUp || type == gui_message::kMouseMotion;
}

// Messages that children see unchanged before the container itself does.
bool IsForChildren(int32_t type) {
  switch (type) {
    case gui_message::kKey:
    case gui_message::kContentsChanged:
    case gui_message::kItemAdded:
    case gui_message::kEquipmentChanged:
    case gui_message::kTimerTick:
      return true;
    default:
      return false;
  }
}

// What a child raises that the container's parent pump acts on; the rest stays inside.
bool IsPassedUp(int32_t type) {
  switch (type) {
    case gui_message::kQuit:
    case gui_message::kReserved:
    case gui_message::kItemDrag:
    case gui_message::kItemClick:
    case gui_message::kStartTimer:
    case gui_message::kControlEvent:
      return true;
    default:
      return false;
  }
}

}  // namespace

Container::Container() : Control(kTypeContainer) {}

Container::~Container() {
  // A destructor must not throw: whatever a close handler raises is logged here as the top level
  // logs it, and the children that are left go without theirs.
  try {
    Clear();
  } catch (const cException& error) {
    pLog.WriteString(error.GetDebugText());
  } catch (const std::string& text) {
    pLog.WriteString(text);
  } catch (...) {
    pLog.Write("Unhandled exception");
  }
  Graveyard& graveyard = pGUIHandler.GetGraveyard();
  for (auto& entry : children_) graveyard.Bury(entry.second);
  children_.clear();
}

bool Container::AddControl(Control* child) {
  if (!child) return false;
  if (id_ < 0 || id_ > kMaxParentId || childCounter_ > kMaxChildCounter) {
    pLog.Write("Container %d refused a child: its id would overflow", id_);
    return false;
  }
  child->id_ = int32_t((uint32_t(id_) << 16) | uint32_t(childCounter_));
  child->parent_ = this;
  children_[child->id_] = child;
  ++childCounter_;
  return true;
}

Control* Container::GetControl(int32_t id) const {
  auto it = children_.find(id);
  return it == children_.end() ? nullptr : it->second;
}

void Container::Clear() {
  Graveyard::Use use(pGUIHandler.GetGraveyard());
  std::vector<int32_t> ids;
  for (const auto& entry : children_) ids.push_back(entry.first);
  for (int32_t id : ids) {
    Control* child = GetControl(id);
    // A child whose own close handler cleared this container is let go by the outer call.
    if (!child || child->closing_) continue;
    child->closing_ = true;
    if (child->onClose) child->onClose(child);
    if (GetControl(id) == child) ForgetChild(child);
  }
}

void Container::ForgetChild(Control* child) {
  children_.erase(child->id_);
  pGUIHandler.GetGraveyard().Bury(child);
}

void Container::SetFocus(int32_t childId) {
  if (Control* current = GetControl(focusedChild_)) current->focused_ = false;
  focusedChild_ = 0;
  if (Control* child = GetControl(childId)) {
    child->focused_ = true;
    focusedChild_ = childId;
  }
}

Control* Container::GetNextControl() {
  if (childCursor_ < 0 || size_t(childCursor_) >= children_.size()) return nullptr;
  return std::next(children_.begin(), childCursor_++)->second;
}

void Container::SetAlpha(uint8_t alpha) {
  Control::SetAlpha(alpha);
  for (auto& entry : children_) entry.second->SetAlpha(alpha);
}

bool Container::IsOnCurrentPage(const Control& child) const {
  return child.page == 0 || child.page == currentPage_;
}

int Container::HandleMessage(const gui_message* message) {
  if (!message) {
    pLog.Write("NULL msg in Container::HandleMessage(gui_message *)");
    return 0;
  }
  Graveyard::Use use(pGUIHandler.GetGraveyard());
  if (IsMouse(message->type)) {
    gui_message local = *message;
    local.a1 -= x;
    local.a2 -= y;
    if (OfferToChildren(local)) {
      PumpChildren();
      return 1;
    }
  } else if (IsForChildren(message->type)) {
    if (int taken = OfferToChildren(*message)) {
      PumpChildren();
      return taken;
    }
  }
  // Nothing inside took it, so the container itself can be focused, raised, moved or closed.
  const int taken = Control::HandleMessage(message);
  PumpChildren();
  return taken;
}

int Container::OfferToChildren(const gui_message& message) {
  // A child's callback may close or clear children, so each is looked up again before its turn.
  std::vector<int32_t> topFirst;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) topFirst.push_back(it->first);
  for (int32_t id : topFirst) {
    Control* child = GetControl(id);
    if (!child || !IsOnCurrentPage(*child)) continue;
    if (int taken = child->HandleMessage(&message)) return taken;
  }
  return 0;
}

void Container::PumpChildren() {
  // Each child's newest message goes in first, so its messages come out in the order raised,
  // and those of later children come out before those of earlier ones.
  MessageStack work;
  gui_message message;
  for (auto& entry : children_) {
    while (entry.second->stack_.Pop(message)) work.Push(message);
  }
  while (work.Pop(message)) {
    if (message.type == gui_message::kFocus) {
      SetFocus(message.a1);
    } else if (message.type == gui_message::kReleaseFocus) {
      if (Control* child = GetControl(message.a1)) child->focused_ = false;
      if (message.a1 == focusedChild_) focusedChild_ = 0;
    } else if (IsPassedUp(message.type)) {
      stack_.Push(message);
    }
    // Everything else, closes and raises included, is dropped: children have no z order and
    // are not closed by a message.
  }
}

void Container::Draw(GumpCache& cache) {
  Control::Draw(cache);
  glPushMatrix();
  glTranslatef(float(x), float(-y), 0);
  for (auto& entry : children_) {
    if (IsOnCurrentPage(*entry.second)) entry.second->Draw(cache);
  }
  glPopMatrix();
}

bool Container::IsHit(int32_t x, int32_t y) {
  Control* shape = shapeChild_ ? GetControl(shapeChild_) : nullptr;
  return shape ? shape->IsHit(x, y) : true;
}

int32_t Container::GetDropTarget(int32_t x, int32_t y, int32_t* dropX, int32_t* dropY, int32_t* character) {
  const int32_t localX = x - this->x;
  const int32_t localY = y - this->y;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (it->second->ContainsPoint(localX, localY)) {
      return it->second->GetDropTarget(localX, localY, dropX, dropY, character);
    }
  }
  return 0;
}

}  // namespace GUI
