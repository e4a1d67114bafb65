#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One character of a bitmap font, decoded to pixels. The mask holds each pixel's 5-bit red
// value, the index into a hue's colours when the text is drawn hued; 0 where transparent.
struct GlyphEntry {
  uint8_t width = 0;
  uint8_t height = 0;
  uint8_t unknown = 0;            // the file's third byte, kept unused
  std::vector<uint8_t> mask;      // width * height, row by row
  std::vector<uint32_t> pixels;   // width * height RGBA words, 0 transparent
};

struct FontEntry {
  static constexpr int kGlyphs = 224;  // the character codes 32 to 255

  uint8_t maxHeight = 0;
  GlyphEntry glyphs[kGlyphs];

  // The glyph of a character code, null below 32.
  const GlyphEntry* Glyph(uint8_t code) const { return code >= 32 ? &glyphs[code - 32] : nullptr; }
};

// The fonts of fonts.mul, numbered from 0 in file order.
class cFontLoader {
 public:
  virtual ~cFontLoader() { DeInit(); }

  // Drops earlier fonts and reads the file; throws cException "Couldn't open fonts.mul".
  void Init(const std::string& path);
  // Reads fonts, numbered from 0, from the bytes of a fonts file: each starts with a header byte 1, and any other
  // header, or the end of the bytes, ends the reading.
  void Read(const std::vector<uint8_t>& bytes);
  void DeInit() { fonts_.clear(); }

  const FontEntry* GetFont(int font) const;

 private:
  std::map<int, FontEntry> fonts_;
};

extern cFontLoader pFontLoader;
