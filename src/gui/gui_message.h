#pragma once

#include <cstdint>

// One event of the GUI: what the input pump offers to the controls, and what controls record
// on their message stacks for the root's pump to act on. Arguments a type does not use carry
// no meaning.
struct gui_message {
  enum Type : int32_t {
    kMouseDown = 1,         // x, y, button (1 left, 2 middle, 3 right)
    kMouseUp = 2,           // x, y, button
    kMouseMotion = 3,       // x, y, dx, dy, held-button mask
    kClose = 4,             // control id
    kFocus = 5,             // control id
    kReleaseFocus = 6,      // control id
    kBringToFront = 7,      // control id
    kQuit = 8,              //
    kReserved = 9,          // accepted and ignored
    kKey = 10,              // key code (16 bits), SDL modifier state
    kItemDrag = 12,         // item serial, item graphic
    kContentsChanged = 13,  // container serial
    kItemAdded = 14,        // container serial, item serial
    kEquipmentChanged = 15, // character serial
    kItemClick = 16,        // item serial, 1 double click / 0 single click
    kStartTimer = 17,       // due tick
    kTimerTick = 18,        // current tick
    kControlEvent = 20,     // event (below), control id, parent id or 0, key code or position
  };

  // What a control event reports, in a1 of a kControlEvent.
  enum Event : int32_t {
    kClick = 0,
    kInputKey = 1,
    kEventMouseUp = 2,
    kEventMouseDown = 3,
    kEventClose = 4,
    kScroll = 5,
  };

  int32_t type = 0;
  int32_t a1 = 0;
  int32_t a2 = 0;
  int32_t a3 = 0;
  int32_t a4 = 0;
  int32_t a5 = 0;
};
