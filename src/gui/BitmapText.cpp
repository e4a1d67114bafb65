/*
 * Measures and paints one line of bitmap font text in two passes. LayOutBitmapText settles the
 * size and the number of bytes to draw; PaintBitmapText walks those bytes again, so it needs the
 * layout made from the same font and text.
 */
#include "gui/BitmapText.h"

#include "loaders/FontLoader.h"
#include "loaders/HueLoader.h"
#include "loaders/PixelImage.h"

namespace GUI {

namespace {

constexpr int kSmallestTexture = 64;

}  // namespace

BitmapTextLayout LayOutBitmapText(const FontEntry& font, const char* text, int32_t limit) {
  BitmapTextLayout layout;
  if (!text) return layout;
  for (; text[layout.end]; ++layout.end) {
    const GlyphEntry* glyph = font.Glyph(uint8_t(text[layout.end]));
    if (!glyph) continue;
    // Stopping here leaves end at the glyph that did not fit: with limit 20 and three glyphs 8
    // wide, 24 is too much, so end is 2 and width 16.
    if (limit > 0 && layout.width + glyph->width > limit) break;
    layout.width += glyph->width;
    if (glyph->height > layout.height) layout.height = glyph->height;
  }
  return layout;
}

void PaintBitmapText(const FontEntry& font, const HueEntry* hue, const char* text, const BitmapTextLayout& layout,
                     PixelImage& out) {
  out.Allocate(PowerOfTwoAtLeast(layout.width, kSmallestTexture), PowerOfTwoAtLeast(layout.height, kSmallestTexture));
  out.imageWidth = layout.width;
  out.imageHeight = layout.height;
  int32_t left = 0;
  for (size_t i = 0; i < layout.end; ++i) {
    const GlyphEntry* glyph = font.Glyph(uint8_t(text[i]));
    if (!glyph) continue;
    // In a layout 12 high, a glyph 8 high starts at row 4.
    const int32_t top = layout.height - glyph->height;
    for (int gy = 0; gy < glyph->height; ++gy) {
      for (int gx = 0; gx < glyph->width; ++gx) {
        const size_t at = size_t(gy) * glyph->width + size_t(gx);
        if (glyph->pixels[at] == 0) continue;
        out.At(left + gx, top + gy) = hue ? hue->colors[glyph->mask[at]] : glyph->pixels[at];
      }
    }
    left += glyph->width;
  }
}

}  // namespace GUI
