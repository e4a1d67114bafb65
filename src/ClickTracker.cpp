/*
 * Keeps at most one unpaired release; Release runs Expire first, so a click whose wait is over is
 * never paired with a new one.
 */
#include "ClickTracker.h"

std::optional<Click> ClickTracker::Expire(uint32_t now) {
  // Unsigned subtraction survives a wrap of the tick: a release at 1000 still waits at 1299 and
  // expires at 1300.
  if (!waiting_ || now - waiting_->tick < kDoubleClickTime) return std::nullopt;
  Click single = waiting_->click;
  waiting_.reset();
  return single;
}

std::optional<Click> ClickTracker::Release(int x, int y, int button, uint32_t now) {
  std::optional<Click> single = Expire(now);
  if (waiting_) {
    Click first = waiting_->click;
    waiting_.reset();
    if (first.button == button) return Click{first.x, first.y, button, true};
    // A click still waiting means Expire returned nothing, so no earlier single click is
    // overwritten here.
    single = first;
  }
  waiting_ = Waiting{Click{x, y, button, false}, now};
  return single;
}

std::optional<Click> ClickTracker::Pending() const {
  if (!waiting_) return std::nullopt;
  return waiting_->click;
}
