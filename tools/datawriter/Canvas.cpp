/*
 * Composites pixels with floating-point colour and coverage, and narrows the result to 16-bit
 * colours. Draw passes each source pixel through Blend, which clips to the canvas and does the
 * mixing. Crop, Transposed and Mirrored copy pixels as they are into a new canvas, coverage
 * included, so their results can be drawn again.
 */
#include "datawriter/Canvas.h"

#include <algorithm>

namespace datawriter {

void Canvas::Blend(int x, int y, Rgb color, float coverage) {
  if (!Inside(x, y) || coverage <= 0) return;
  Pixel& p = pixels_[Index(x, y)];
  // An empty pixel takes the colour unmixed; otherwise its default black would darken smoothed
  // edges.
  p.color = p.coverage > 0 ? Mix(p.color, color, coverage) : color;
  // Coverage adds up towards 1 without passing it: 0.5 over 0.5 gives 0.75.
  p.coverage += coverage * (1 - p.coverage);
}

void Canvas::Draw(const Canvas& other, int x, int y) {
  for (int oy = 0; oy < other.height_; ++oy)
    for (int ox = 0; ox < other.width_; ++ox) {
      const Pixel& p = other.pixels_[other.Index(ox, oy)];
      Blend(x + ox, y + oy, p.color, p.coverage);
    }
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
  Canvas part(w, h);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (Inside(x + px, y + py)) part.pixels_[part.Index(px, py)] = pixels_[Index(x + px, y + py)];
  return part;
}

Canvas Canvas::Transposed() const {
  Canvas turned(height_, width_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) turned.pixels_[turned.Index(y, x)] = pixels_[Index(x, y)];
  return turned;
}

Canvas Canvas::Mirrored() const {
  Canvas mirrored(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) mirrored.pixels_[Index(width_ - 1 - x, y)] = pixels_[Index(x, y)];
  return mirrored;
}

Image16 Canvas::ToGump() const {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  Image16 gump(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Pixel& p = pixels_[Index(x, y)];
      if (p.coverage < 0.5f) continue;
      // Thresholds run from 1/32 to 31/32. A channel of 100 scales to 12.16, so 3 pixels in 16
      // become 13 and the others 12.
      float threshold = (float(kBayer[y & 3][x & 3]) + 0.5f) / 16;
      auto level = [threshold](float channel) {
        return uint16_t(std::clamp(int(std::floor(channel * 31 / 255 + threshold)), 0, 31));
      };
      uint16_t color = uint16_t(level(p.color.r) << 10 | level(p.color.g) << 5 | level(p.color.b));
      // 0 means transparent, so opaque black is stored with the top bit set.
      gump.At(x, y) = color ? color : 0x8000;
    }
  }
  return gump;
}

}  // namespace datawriter
