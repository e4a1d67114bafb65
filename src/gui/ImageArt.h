#pragma once

#include <cstdint>

#include "gui/Control.h"

namespace GUI {

// The art of an item, drawn upright and, with a hue, in the hue's brightest colour.
class ImageArt : public Control {
 public:
  ImageArt(int32_t x, int32_t y, int32_t art, int32_t flags = kDefaultFlags);

  void Draw(GumpCache& cache) override;

  int32_t art;
  int32_t hue = 0;  // 0 none
};

}  // namespace GUI
