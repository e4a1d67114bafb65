#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "datawriter/Canvas.h"

namespace datawriter {

// The TrueType fonts the demo's art is lettered and its bitmap fonts are made from.
inline constexpr char kFontFolder[] = "/usr/share/fonts/truetype/dejavu/";

// A text rendered as coverage 0..1 per pixel, row by row.
struct Lettering {
  int width = 0, height = 0;
  std::vector<float> coverage;
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.f : coverage[size_t(y) * size_t(width) + size_t(x)];
  }
};

// The text (UTF-8) in a font of kFontFolder at a pixel size; false with the reason when the
// font cannot be opened or the text not rendered.
bool LetterText(const std::string& fontFile, int pixelSize, const std::string& text, Lettering& out,
                std::string& error);

// Paints the lettering with its top-left at (x, y): a dark outline `outline` pixels wide (0
// for none), a shadow `shadow` pixels down and right (0 for none), and the letters in the
// colour that `shader` (float x, float y) -> Rgb gives them.
template <class Shader>
void StampLettering(Canvas& canvas, const Lettering& text, int x, int y, int outline, int shadow,
                    const Shader& shader) {
  // The letters grown by the outline's width, once, for the outline and for the shadow.
  int margin = outline + shadow, w = text.width + 2 * margin, h = text.height + 2 * margin;
  std::vector<float> grown(size_t(w) * size_t(h), 0.f);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      float best = 0;
      for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx)
          if (dx * dx + dy * dy <= outline * outline + outline)
            best = std::max(best, text.At(px - margin + dx, py - margin + dy));
      grown[size_t(py) * size_t(w) + size_t(px)] = best;
    }
  auto grownAt = [&](int px, int py) {
    return px < 0 || py < 0 || px >= w || py >= h ? 0.f : grown[size_t(py) * size_t(w) + size_t(px)];
  };
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      int cx = x + px - margin, cy = y + py - margin;
      if (shadow > 0) canvas.Blend(cx, cy, Rgb{10, 8, 6}, 0.7f * grownAt(px - shadow, py - shadow));
      if (outline > 0) canvas.Blend(cx, cy, Rgb{16, 12, 8}, grownAt(px, py));
      canvas.Blend(cx, cy, shader(float(cx), float(cy)), text.At(px - margin, py - margin));
    }
  }
}

}  // namespace datawriter
