#pragma once

#include <cstdint>

#include "gui/Control.h"
#include "gui/InputField.h"
#include "gui/Scrollbar.h"

// The callbacks through which controls call scripts: each calls the script function named in
// one handler slot of the control with the control's id (and the key or the position), and does nothing while
// the slot is empty. The function may close or clear its own control, or set the very slot, so
// a bridge reads the control only before the call.
namespace GUI {

int OnButtonClick(Control* control);       // slot 0
int OnControlClose(Control* control);      // slot 1
int OnControlMouseUp(Control* control);    // slot 2
int OnControlMouseDown(Control* control);  // slot 3
// Slot 4, with the key code as a 16-bit number.
int OnInputKeyPressed(InputField* field, int32_t key);
// Slot 5, with the bar's new position.
int OnScrollbarChange(Scrollbar* bar, int32_t position);

}  // namespace GUI
