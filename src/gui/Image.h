#pragma once

#include <cstdint>

#include "gui/Control.h"
#include "renderer/TextureRef.h"

namespace GUI {

// One gump, at its own size or repeated to fill a size. It is hit only on the gump's opaque
// pixels, those of the gump at its own size even when tiled.
class Image : public Control {
 public:
  Image(int32_t x, int32_t y, int32_t gump, int32_t flags = kDefaultFlags);

  int32_t GetGump() const { return gump_; }
  // From now on the gump is drawn repeated to width x height (a size below 1 keeps the gump's).
  void SetTiled(int32_t width, int32_t height);
  bool IsTiled() const { return tiled_; }

  void Draw(GumpCache& cache) override;
  bool IsHit(int32_t x, int32_t y) override;

 private:
  int32_t gump_;
  bool tiled_ = false;
  TextureRef tiledTexture_;
};

}  // namespace GUI
