#pragma once

#include <cstddef>
#include <cstdint>

struct FontEntry;
struct HueEntry;
struct PixelImage;

namespace GUI {

// Where a text in a bitmap font goes: its size in pixels and how many of its bytes are drawn.
struct BitmapTextLayout {
  int32_t width = 0;   // the summed widths of the glyphs placed
  int32_t height = 0;  // the highest of them
  size_t end = 0;      // bytes from the start that were looked at; the rest is not drawn
};

// Bytes below 32 have no glyph and are skipped. With a limit above 0, a glyph that would end
// beyond it is not placed, nor is anything after it.
BitmapTextLayout LayOutBitmapText(const FontEntry& font, const char* text, int32_t limit);

// The laid-out glyphs, left to right and standing on the text's bottom line, into a transparent
// buffer of at least 64 x 64 pixels in powers of two. A glyph pixel keeps its own colour, or
// with a hue the hue's colour of the pixel's index.
void PaintBitmapText(const FontEntry& font, const HueEntry* hue, const char* text, const BitmapTextLayout& layout,
                     PixelImage& out);

}  // namespace GUI
