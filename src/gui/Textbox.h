#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/Control.h"
#include "gui/Label.h"

namespace GUI {

// Timed messages stacked upward from the box's position, the newest at the bottom: the system
// messages of a game screen. It has no size, so it is never hit.
class Textbox : public Control {
 public:
  Textbox() : Control(kTypeTextbox) {}

  // A message in font 3 that is shown for `lifetime` milliseconds (0: for ever), in the hue
  // when its low 16 bits are not 0.
  void AddMessage(const char* text, uint32_t lifetime, uint32_t hue);
  // Messages whose time is over are deleted here.
  void Draw(GumpCache& cache) override;

  const std::vector<std::unique_ptr<Label>>& MessageLabels() const { return messages_; }

 private:
  std::vector<std::unique_ptr<Label>> messages_;
};

}  // namespace GUI
