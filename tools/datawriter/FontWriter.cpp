/*
 * Lays out the collected fonts, in the order they were added, as the bytes of fonts.mul.
 */
#include "datawriter/FontWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

std::vector<uint8_t> FontWriter::Bytes() const {
  ByteWriter out;
  for (const std::vector<Image16>& glyphs : fonts_) {
    out.U8(1);
    for (int i = 0; i < kGlyphs; ++i) {
      // A font always fills its 224 places, because a reader finds glyphs by counting; any beyond
      // that are dropped.
      Image16 glyph = i < int(glyphs.size()) ? glyphs[i] : Image16();
      out.U8(uint8_t(glyph.width));
      out.U8(uint8_t(glyph.height));
      out.U8(0);
      for (uint16_t color : glyph.colors) out.U16(color);
    }
  }
  return out.Data();
}

bool FontWriter::Write(const std::string& path) const { return WriteFile(path, Bytes()); }

}  // namespace datawriter
