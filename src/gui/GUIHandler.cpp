#include "gui/GUIHandler.h"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>

#include "Config.h"
#include "Logger.h"
#include "Ticks.h"
#include "gui/Button.h"
#include "gui/Container.h"
#include "gui/GumpCache.h"
#include "gui/InputField.h"
#include "gui/Scrollbar.h"
#include "gui/TexturedQuad.h"
#include "renderer/CharacterList.h"
#include "renderer/Texture.h"

using GUI::Control;
using GUI::Graveyard;

// Counting on keeps a closed window's id from passing at once to the next one. Past the last id
// whose container can still number its children, the count starts again at the lowest free id.
int32_t GUIHandler::NextId() {
  int32_t id = nextId_;
  while (controls_.count(id)) ++id;
  if (id > GUI::Container::kMaxParentId) {
    id = 1;
    while (controls_.count(id)) ++id;
  }
  nextId_ = id + 1;
  return id;
}

void GUIHandler::AddControl(Control* control) {
  if (!control) return;
  control->id_ = NextId();
  control->z_ = nextZ_++;
  controls_[control->id_] = control;
  order_[control->z_] = control;
}

Control* GUIHandler::GetControl(int32_t id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void GUIHandler::Forget(Control* control) {
  controls_.erase(control->id_);
  order_.erase(control->z_);
  graveyard_.Bury(control);
}

void GUIHandler::CloseControl(int32_t id) {
  Graveyard::Use use(graveyard_);
  Control* control = GetControl(id);
  // A close handler that closes its own control again finds it already closing.
  if (control && !control->closing_) {
    control->closing_ = true;
    if (control->onClose) control->onClose(control);
    if (GetControl(id) == control) Forget(control);
  }
  if (id == focus_) {
    focus_ = 0;
    if (defaultFocus_) SetFocus(defaultFocus_);
  }
}

void GUIHandler::DeleteControls() {
  Graveyard::Use use(graveyard_);
  std::map<int32_t, Control*> doomed;
  doomed.swap(controls_);
  order_.clear();
  for (auto& entry : doomed) graveyard_.Bury(entry.second);
}

void GUIHandler::Reset() {
  DeleteControls();
  for (int slot = 0; slot < kTextureSlots; ++slot) SetTexture(slot, nullptr);
  timers_.clear();
  stack_.Clear();
  translateX_ = translateY_ = 0;
  defaultFocus_ = focus_ = 0;
  quitRequest_ = 0;
  cursor_ = 0;
  itemDragCallback_ = nullptr;
  itemClickCallback_ = nullptr;
  targetCursorQuery_ = nullptr;
  pGumpCache.ClearGumpCache();
  nextId_ = nextZ_ = 1;
  dragging_ = false;
  warMode_ = false;
  draggedSerial_ = 0;
  draggedGraphic_ = 0;
  mouseX_ = mouseY_ = 0;
}

void GUIHandler::SetFocus(int32_t id) {
  if (focus_) ReleaseFocus(focus_);
  TakeFocus(id);
}

void GUIHandler::ReleaseFocus(int32_t id) {
  if (Control* control = GetControl(id)) control->focused_ = false;
  if (id == focus_) {
    focus_ = 0;
    if (defaultFocus_) SetFocus(defaultFocus_);
  }
}

void GUIHandler::TakeFocus(int32_t id) {
  if (Control* control = GetControl(id)) {
    control->focused_ = true;
    focus_ = id;
  }
}

void GUIHandler::SetDefaultFocus(Control* control) {
  try {
    defaultFocus_ = control ? control->id_ : 0;
    if (defaultFocus_) SetFocus(defaultFocus_);
  } catch (...) {
    pLog.Write("Exception in GUIHandler::SetDefaultFocus(Control *)");
  }
}

void GUIHandler::BringToFront(int32_t id) {
  Control* control = GetControl(id);
  if (!control) return;
  order_.erase(control->z_);
  control->z_ = nextZ_++;
  order_[control->z_] = control;
}

void GUIHandler::PostMessage(const gui_message* message) {
  if (message) stack_.Push(*message);
}

int GUIHandler::HandleMessage(const gui_message* message) {
  if (!message) return 0;
  if (dragging_ && message->type == gui_message::kMouseMotion) return 0;
  Graveyard::Use use(graveyard_);
  // A control's callback may close, add or raise controls, so each z is looked up again
  // before its turn, and controls raised meanwhile are not offered the message twice.
  std::vector<int32_t> topFirst;
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) topFirst.push_back(it->first);
  for (int32_t z : topFirst) {
    auto it = order_.find(z);
    if (it != order_.end() && it->second->HandleMessage(message)) return 1;
  }
  return 0;
}

void GUIHandler::ProcessMessages() {
  Graveyard::Use use(graveyard_);
  ExpireTimers();
  CollectMessages();
  gui_message message;
  while (stack_.Pop(message)) Dispatch(message);
}

void GUIHandler::ExpireTimers() {
  const uint32_t now = GetTicks();
  const size_t before = timers_.size();
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [now](uint32_t due) { return due < now; }),
                timers_.end());
  // However many expired, the controls hear one tick.
  if (timers_.size() != before) stack_.Push({gui_message::kTimerTick, int32_t(now)});
}

void GUIHandler::CollectMessages() {
  // Each control's newest message goes on first, so its messages come off in the order raised;
  // a control with a higher id is collected later and so handled earlier.
  gui_message message;
  for (auto& entry : controls_) {
    while (entry.second->stack_.Pop(message)) stack_.Push(message);
  }
}

void GUIHandler::Dispatch(const gui_message& message) {
  switch (message.type) {
    case gui_message::kClose:
      CloseControl(message.a1);
      break;
    case gui_message::kFocus:
      // The default focus keeps its mark when another control takes the focus this way, so
      // keys reach it too unless a control above it takes them.
      ReleaseFocus(focus_);
      TakeFocus(message.a1);
      break;
    case gui_message::kReleaseFocus:
      ReleaseFocus(message.a1);
      break;
    case gui_message::kBringToFront:
      BringToFront(message.a1);
      break;
    case gui_message::kQuit:
      quitRequest_ = -1;
      break;
    case gui_message::kReserved:
      break;
    case gui_message::kItemDrag:
      if (itemDragCallback_) itemDragCallback_(message.a1, uint16_t(message.a2));
      draggedSerial_ = message.a1;
      draggedGraphic_ = uint16_t(message.a2);
      break;
    case gui_message::kItemClick:
      if (itemClickCallback_) itemClickCallback_(message.a1, message.a2);
      break;
    case gui_message::kStartTimer:
      timers_.push_back(uint32_t(message.a1));
      break;
    case gui_message::kControlEvent:
      DispatchControlEvent(message);
      break;
    default:
      HandleMessage(&message);
      break;
  }
}

void GUIHandler::DispatchControlEvent(const gui_message& message) {
  Control* control = nullptr;
  if (message.a3 != 0) {
    // Only children of top-level containers are found.
    Control* parent = GetControl(message.a3);
    if (!parent || parent->GetType() != GUI::kTypeContainer) return;
    control = static_cast<GUI::Container*>(parent)->GetControl(message.a2);
  } else {
    control = GetControl(message.a2);
  }
  if (!control) return;
  Control::Callback callback = nullptr;
  switch (message.a1) {
    case gui_message::kClick:
      if (control->GetType() == GUI::kTypeButton) callback = static_cast<GUI::Button*>(control)->onClick;
      break;
    case gui_message::kInputKey:
      if (control->GetType() == GUI::kTypeInputField) {
        auto* field = static_cast<GUI::InputField*>(control);
        if (field->onKey) field->onKey(field, message.a4);
      }
      return;
    case gui_message::kEventMouseUp:
      callback = control->onMouseUp;
      break;
    case gui_message::kEventMouseDown:
      callback = control->onMouseDown;
      break;
    case gui_message::kEventClose:
      callback = control->onClose;
      break;
    case gui_message::kScroll:
      if (control->GetType() == GUI::kTypeScrollbar) {
        auto* bar = static_cast<GUI::Scrollbar*>(control);
        if (bar->onChange) bar->onChange(bar, message.a4);
      }
      return;
    default:
      break;
  }
  if (callback) callback(control);
}

Control* GUIHandler::GetNextControl() {
  if (cursor_ < 0 || size_t(cursor_) >= controls_.size()) return nullptr;
  return std::next(controls_.begin(), cursor_++)->second;
}

bool GUIHandler::GetDropTarget(int32_t x, int32_t y, int32_t* target, int32_t* dropX, int32_t* dropY,
                               int32_t* character) {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    Control* control = it->second;
    if (!control->ContainsPoint(x, y)) continue;
    if (target) *target = control->GetDropTarget(x, y, dropX, dropY, character);
    return true;
  }
  return false;
}

void GUIHandler::SetTranslation(int32_t x, int32_t y) {
  translateX_ = x;
  translateY_ = y;
}

void GUIHandler::SetMousePosition(int32_t x, int32_t y) {
  mouseX_ = x;
  mouseY_ = y;
}

void GUIHandler::SetTexture(int slot, Texture* texture) {
  if (slot < 0 || slot >= kTextureSlots || texture == textures_[slot].Get()) return;
  textures_[slot] = TextureRef::Adopt(texture);
}

int GUIHandler::CursorSlot() const {
  const int slot = targetCursorQuery_ && targetCursorQuery_() ? kTargetCursor : kCursor;
  return warMode_ ? slot - 2 : slot;
}

void GUIHandler::Draw() {
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, WIDTH, 0, HEIGHT, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  // The texts above the characters' heads stay where the heads are, whatever the translation.
  for (const auto& entry : pCharacterList.Characters()) entry.second->RenderText();
  glTranslatef(float(translateX_), float(-translateY_), 0);
  for (auto& entry : order_) entry.second->Draw(pGumpCache);

  // Both images are art, stored bottom row first with the picture in the top-left part of the
  // texture: the dragged item ends at the mouse, the cursor starts there.
  if (const Texture* drag = textures_[kDragImage].Get()) {
    DrawAtMouse(kDragImage, mouseX_ - drag->GetImageWidth(), mouseY_ - drag->GetImageHeight());
  }
  if (CURSOR == 1) DrawAtMouse(CursorSlot(), mouseX_, mouseY_);

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  // Lighting stays off: nothing in this program draws with OpenGL lighting.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_ALPHA_TEST);
  glEnable(GL_CULL_FACE);
}

void GUIHandler::DrawAtMouse(int slot, int32_t x, int32_t y) const {
  if (!textures_[slot]) return;
  glLoadIdentity();
  GUI::DrawTexture(textures_[slot].Get(), x, y, 0, 0, 255, true);
}
