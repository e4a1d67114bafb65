#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/Image16.h"

namespace datawriter {

// fonts.mul: each font a header byte 1 and 224 glyphs for the character codes 32 to 255,
// each glyph a width, a height, an unused byte and its colours row by row (0 transparent).
class FontWriter {
 public:
  static constexpr int kGlyphs = 224;

  // glyphs[i] is the character code 32 + i; missing glyphs are written 0 x 0. Glyphs are at
  // most 255 x 255.
  void AddFont(const std::vector<Image16>& glyphs) { fonts_.push_back(glyphs); }
  std::vector<uint8_t> Bytes() const;
  bool Write(const std::string& path) const;

 private:
  std::vector<std::vector<Image16>> fonts_;
};

}  // namespace datawriter
