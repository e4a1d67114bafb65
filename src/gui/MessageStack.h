#pragma once

#include <vector>

#include "gui/gui_message.h"

namespace GUI {

// A last-in first-out pile of messages. Each control keeps one for what it raises; the root
// keeps one more for what is posted to it and as its pump's work list.
class MessageStack {
 public:
  void Push(const gui_message& message) { messages_.push_back(message); }
  // Takes the newest message off the top; false when there is none.
  bool Pop(gui_message& message);
  bool Empty() const { return messages_.empty(); }
  void Clear() { messages_.clear(); }

 private:
  std::vector<gui_message> messages_;
};

}  // namespace GUI
