/*
 * Parses a fonts file into pixels and hue masks kept by font number. Init empties the table before
 * reading, while Read alone adds to it and replaces fonts of the same number. GetFont hands out
 * pointers into the table, so they must not be used after DeInit or another Init.
 */
#include "loaders/FontLoader.h"

#include "BinaryFile.h"
#include "ByteReader.h"
#include "Exceptions.h"
#include "Logger.h"
#include "loaders/Color16.h"

namespace {

// False when the glyph does not lie wholly inside the bytes.
bool ReadGlyph(ByteReader& reader, GlyphEntry& glyph) {
  glyph.width = reader.U8();
  glyph.height = reader.U8();
  glyph.unknown = reader.U8();
  size_t count = size_t(glyph.width) * glyph.height;
  if (reader.Failed() || !reader.Has(count * 2)) return false;
  glyph.mask.resize(count);
  glyph.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    uint16_t color = reader.U16();
    glyph.pixels[i] = Color16To32(color);
    // 0x7C00 gives 31, while pure blue, 0x001F, gives 0 although its pixel is opaque.
    glyph.mask[i] = color ? (color >> 10) & 31 : 0;
  }
  return true;
}

}  // namespace

void cFontLoader::Init(const std::string& path) {
  DeInit();
  std::vector<uint8_t> bytes;
  if (!BinaryFile::ReadAll(path, bytes)) THROWEXCEPTION("Couldn't open fonts.mul");
  Read(bytes);
}

void cFontLoader::Read(const std::vector<uint8_t>& bytes) {
  ByteReader reader(bytes);
  for (int number = 0; reader.Has(1) && reader.U8() == 1; ++number) {
    FontEntry font;
    for (int g = 0; g < FontEntry::kGlyphs; ++g) {
      if (!ReadGlyph(reader, font.glyphs[g])) {
        pLog.Write("fonts.mul ends inside glyph %d of font %d at byte %zu", g, number, reader.Pos());
        // The font cut short is dropped, as it is stored only once complete; those before it stay.
        return;
      }
      if (font.glyphs[g].height > font.maxHeight) font.maxHeight = font.glyphs[g].height;
    }
    fonts_[number] = std::move(font);
  }
}

const FontEntry* cFontLoader::GetFont(int font) const {
  auto found = fonts_.find(font);
  return found == fonts_.end() ? nullptr : &found->second;
}
