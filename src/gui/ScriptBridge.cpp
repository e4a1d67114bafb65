/*
 * Turns control events into calls of script functions: each callback picks a handler slot, and one
 * shared helper looks up the function's name and passes the control's id as decimal text.
 */
#include "gui/ScriptBridge.h"

#include <string>

#include "csl/host/CSLHandler.h"

namespace GUI {

namespace {

int CallHandler(const Control& control, int slot, const char* second = nullptr) {
  // The name and the id live in local strings, so the pointers handed over stay valid even if the
  // script destroys the control.
  const std::string function = control.GetHandler(slot);
  if (function.empty()) return 0;
  const std::string id = std::to_string(control.GetId());
  pCSLHandler.ExecuteFunction(function.c_str(), id.c_str(), second);
  return 0;
}

}  // namespace

int OnButtonClick(Control* control) { return CallHandler(*control, Control::kOnClick); }

int OnControlClose(Control* control) { return CallHandler(*control, Control::kOnClose); }

int OnControlMouseUp(Control* control) { return CallHandler(*control, Control::kOnMouseUp); }

int OnControlMouseDown(Control* control) { return CallHandler(*control, Control::kOnMouseDown); }

int OnInputKeyPressed(InputField* field, int32_t key) {
  // Only the low 16 bits are kept, so a key of -1 reaches the script as 65535.
  const std::string code = std::to_string(uint16_t(key));
  return CallHandler(*field, Control::kOnKeyPressed, code.c_str());
}

int OnScrollbarChange(Scrollbar* bar, int32_t position) {
  const std::string value = std::to_string(position);
  return CallHandler(*bar, Control::kOnScroll, value.c_str());
}

}  // namespace GUI
