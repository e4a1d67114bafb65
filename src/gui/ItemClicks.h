#pragma once

#include <cstdint>

#include "gui/MessageStack.h"

namespace GUI {

// What the mouse does to the items of an item view or a paperdoll: a press on an item, then a
// release near it (a click) or a move away from it (a drag). A first click waits for a second
// one; a double click is reported at the second release, a single click at the first timer
// tick after the wait, and the first click of a double click never. The reports go on the
// view's stack for the root, which hands them to the game.
class ItemClicks {
 public:
  static constexpr uint32_t kDoubleClickTime = 300;
  // How far the mouse may move from the press and still click.
  static constexpr int32_t kSlop = 5;

  void Press(uint32_t serial, uint16_t model, int32_t x, int32_t y);
  // A release within the slop of a press on an item clicks it; any release ends the press. True
  // when a press on an item was under way: its view took the press, and takes its release too,
  // which is then no click of the world behind the view.
  bool Release(int32_t x, int32_t y, uint32_t now, MessageStack& out);
  // A move beyond the slop on both axes from a press on an item starts its drag: reported, and
  // the press is over. The item dragged, or 0.
  uint32_t StartDrag(int32_t x, int32_t y, MessageStack& out);
  // Reports a first click whose wait is over.
  void Tick(uint32_t now, MessageStack& out);

  uint32_t PressedSerial() const { return pressedSerial_; }

 private:
  void EndPress();

  uint32_t lastClickTick_ = 0;  // 0: no first click waits
  uint32_t pendingSerial_ = 0;
  int32_t pressX_ = 0;
  int32_t pressY_ = 0;
  uint32_t pressedSerial_ = 0;
  uint16_t pressedModel_ = 0;
};

}  // namespace GUI
