#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/TextImage.h"

// A text above a character's head, shown for its timeout and faded out over the second half.
struct cOverheadText {
  static constexpr int kFont = 3;
  static constexpr int kNoHue = 100;

  std::string text;
  uint32_t timeout = 0;    // ms
  uint32_t startTick = 0;
  std::unique_ptr<GUI::TextImage> element;  // null while texts cannot be rendered
  bool done = false;
  int32_t hue = kNoHue;

  // The alpha (0..1) at `now`; done once the timeout has passed (a timeout of 0 counts as 1).
  float AlphaAt(uint32_t now);
};
