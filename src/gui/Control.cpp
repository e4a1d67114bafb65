/*
 * Shared widget behaviour: hit tests, mouse reactions, fades and handler names. A drag moves the
 * control at once, while other reactions to input are queued on its own stack as messages carrying
 * its id, for an owner to pop later. Draw prepares the control once, then advances a fade set up
 * by StartFade, so fades move on only as frames are drawn.
 */
#include "gui/Control.h"

#include "Ticks.h"
#include "Logger.h"
#include "gui/Container.h"

namespace GUI {

namespace {

constexpr int32_t kLeftButton = 1;
constexpr int32_t kRightButton = 3;

const std::string kNoHandler;

}  // namespace

Control::Control(int32_t type) : type_(type) {}

bool Control::ContainsPoint(int32_t px, int32_t py) {
  // The box is half-open: x 10 and width 20 cover 10 to 29, and a width of 0 holds no point. IsHit
  // is asked only about points inside the box.
  return x <= px && px < x + width && y <= py && py < y + height && IsHit(px - x, py - y);
}

int Control::HandleMessage(const gui_message* message) {
  if (!message) {
    pLog.Write("NULL msg in Control::HandleMessage(gui_message *)");
    return 0;
  }
  switch (message->type) {
    case gui_message::kMouseDown:
      if (!ContainsPoint(message->a1, message->a2)) {
        if (focused_) Push(gui_message::kReleaseFocus);
        return 0;
      }
      stack_.Push(MakeEvent(gui_message::kEventMouseDown));
      // A press on a control that is already focused is reported but not taken, so it goes on
      // to the controls below and to the world.
      if (message->a3 == kLeftButton && (flags & kFocusOnLeftPress) && !focused_) {
        Push(gui_message::kFocus);
        Push(gui_message::kBringToFront);
        return 1;
      }
      if (message->a3 == kRightButton && (flags & kCloseOnRightPress)) {
        Push(gui_message::kClose);
        return 1;
      }
      return 0;
    case gui_message::kMouseUp:
      if (!ContainsPoint(message->a1, message->a2)) return 0;
      stack_.Push(MakeEvent(gui_message::kEventMouseUp));
      return 1;
    case gui_message::kMouseMotion:
      // A held movable control follows the mouse wherever the mouse is.
      if (!focused_ || message->a5 == 0 || !(flags & kMovable)) return 0;
      x += message->a3;
      y += message->a4;
      return 1;
    default:
      return 0;
  }
}

void Control::Draw(GumpCache& cache) {
  if (!firstDrawDone_) {
    Prepare(cache);
    firstDrawDone_ = true;
  }
  if (fading_) StepFade();
}

void Control::StepFade() {
  // Unsigned subtraction keeps this right when a 32-bit tick count wraps round.
  const uint32_t elapsed = GetTicks() - fadeStartTick_;
  if (elapsed > fadeDuration_) {
    SetAlpha(uint8_t(fadeTarget_));
    fading_ = false;
    return;
  }
  // Signed, so that a fade can go down: 255 to 0 over 1000 ms gives 191.25, cut to 191, after 250
  // ms.
  const double span = double(fadeTarget_) - double(fadeStart_);
  SetAlpha(uint8_t(int32_t(double(fadeStart_) + span * elapsed / fadeDuration_)));
}

void Control::StartFade(uint8_t target, uint32_t duration) {
  // StepFade divides by the duration; a fade already running goes on unchanged.
  if (duration == 0) return;
  fadeTarget_ = target;
  fadeStart_ = alpha_;
  fadeDuration_ = duration;
  fadeStartTick_ = GetTicks();
  fading_ = true;
}

void Control::SetHandler(int slot, const std::string& name) {
  if (slot < 0 || slot >= kHandlerSlots) return;
  handlers_[slot] = name;
}

const std::string& Control::GetHandler(int slot) const {
  if (slot < 0 || slot >= kHandlerSlots) return kNoHandler;
  return handlers_[slot];
}

void Control::Close() { Push(gui_message::kClose); }

gui_message Control::MakeEvent(int32_t event) const {
  // A child is looked up inside its parent, hence the parent's id; 0 makes the root look among its
  // own controls.
  return {gui_message::kControlEvent, event, id_, parent_ ? parent_->GetId() : 0, 0, 0};
}

}  // namespace GUI
