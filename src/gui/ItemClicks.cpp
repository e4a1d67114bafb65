/*
 * Turns presses, moves and releases into click and drag messages. Press records the item and the
 * place, and a click or a drag uses that record up, so one press never gives both. lastClickTick_
 * holds a first click until a second Release or a later Tick settles it.
 */
#include "gui/ItemClicks.h"

#include <cstdlib>

#include "gui/gui_message.h"

namespace GUI {

namespace {

// Subtracts in 64 bits so that far-apart coordinates cannot overflow; a distance of exactly 5
// still counts as near.
bool Beyond(int32_t from, int32_t to) { return std::llabs(int64_t(to) - from) > ItemClicks::kSlop; }

}  // namespace

void ItemClicks::Press(uint32_t serial, uint16_t model, int32_t x, int32_t y) {
  pressedSerial_ = serial;
  pressedModel_ = model;
  pressX_ = x;
  pressY_ = y;
}

void ItemClicks::EndPress() {
  pressedSerial_ = 0;
  pressX_ = pressY_ = 0;
}

bool ItemClicks::Release(int32_t x, int32_t y, uint32_t now, MessageStack& out) {
  const bool pressed = pressedSerial_ != 0;
  if (pressed && !Beyond(pressX_, x) && !Beyond(pressY_, y)) {
    // After a first click at 1000, a release at 1299 is a double click, one at 1300 a first click
    // again.
    if (lastClickTick_ != 0 && now - lastClickTick_ < kDoubleClickTime) {
      out.Push({gui_message::kItemClick, int32_t(pressedSerial_), 1});
      lastClickTick_ = 0;
    } else {
      pendingSerial_ = pressedSerial_;
      lastClickTick_ = now;
      out.Push({gui_message::kStartTimer, int32_t(now + kDoubleClickTime)});
    }
  }
  EndPress();
  return pressed;
}

uint32_t ItemClicks::StartDrag(int32_t x, int32_t y, MessageStack& out) {
  if (pressedSerial_ == 0 || !Beyond(pressX_, x) || !Beyond(pressY_, y)) return 0;
  const uint32_t serial = pressedSerial_;
  out.Push({gui_message::kItemDrag, int32_t(serial), pressedModel_});
  EndPress();
  return serial;
}

void ItemClicks::Tick(uint32_t now, MessageStack& out) {
  if (lastClickTick_ == 0 || lastClickTick_ + kDoubleClickTime >= now) return;
  if (pendingSerial_ != 0) out.Push({gui_message::kItemClick, int32_t(pendingSerial_), 0});
  pendingSerial_ = 0;
  lastClickTick_ = 0;
}

}  // namespace GUI
