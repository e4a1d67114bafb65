/*
 * Pop copies the newest message out before removing it.
 */
#include "gui/MessageStack.h"

namespace GUI {

bool MessageStack::Pop(gui_message& message) {
  if (messages_.empty()) return false;
  message = messages_.back();
  messages_.pop_back();
  return true;
}

}  // namespace GUI
