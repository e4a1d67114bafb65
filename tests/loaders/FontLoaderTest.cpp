/*
 * Feeds the font loader bytes built in memory or in a scratch file and checks which fonts and
 * glyphs come out. A font is a byte 1 followed by 224 glyphs for the codes 32 to 255; a glyph is
 * width, height, one more byte and then width x height 16-bit colours. Fonts follow one another
 * without a table, so font 1 is found by walking through font 0. The later tests break that walk
 * with a wrong header, a cut glyph and a shorter file.
 */
#include "loaders/FontLoader.h"

#include <gtest/gtest.h>

#include "Exceptions.h"
#include "datawriter/ByteWriter.h"
#include "support/ScratchDir.h"

namespace {

// A font whose glyph for code 32 + i is given, every other glyph 0 x 0.
void WriteFont(datawriter::ByteWriter& out, int index, uint8_t width, uint8_t height,
               const std::vector<uint16_t>& colors) {
  // The caller must pass width x height colours: nothing here checks it, and a wrong count would
  // shift every glyph that follows.
  out.U8(1);
  for (int g = 0; g < 224; ++g) {
    if (g != index) {
      out.U8(0);
      out.U8(0);
      out.U8(0);
      continue;
    }
    out.U8(width);
    out.U8(height);
    out.U8(0x5A);
    for (uint16_t c : colors) out.U16(c);
  }
}

TEST(FontLoader, GlyphPixelsAndMasksOfAHandWrittenFile) {
  // Glyph 'A' (65) of font 0 is 2 x 3; font 1 has a 1 x 5 glyph for code 255.
  std::vector<uint8_t> bytes = {1};
  for (int g = 0; g < 224; ++g) {
    if (g == 65 - 32) {
      bytes.insert(bytes.end(), {2, 3, 0x5A, 0x00, 0x7C, 0x00, 0x00, 0xFF, 0x7F, 0x1F, 0x00, 0x00, 0x04, 0x20, 0x00});
    } else {
      bytes.insert(bytes.end(), {0, 0, 0});
    }
  }
  datawriter::ByteWriter second;
  WriteFont(second, 223, 1, 5, {1, 2, 3, 4, 0x8000});
  bytes.insert(bytes.end(), second.Data().begin(), second.Data().end());

  cFontLoader loader;
  loader.Read(bytes);
  const FontEntry* font = loader.GetFont(0);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->maxHeight, 3);
  const GlyphEntry* a = font->Glyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width, 2);
  EXPECT_EQ(a->height, 3);
  EXPECT_EQ(a->unknown, 0x5A);
  EXPECT_EQ(a->pixels, (std::vector<uint32_t>{0xFF0000F8, 0, 0xFFF8F8F8, 0xFFF80000, 0xFF000008, 0xFF000800}));
  // The mask holds the red five bits of each pixel: 0x7C00 and 0x7FFF give 31, 0x0400 gives 1,
  // pure blue 0x001F gives 0.
  EXPECT_EQ(a->mask, (std::vector<uint8_t>{31, 0, 31, 0, 1, 0}));
  EXPECT_TRUE(font->Glyph(' ')->pixels.empty());
  EXPECT_TRUE(font->Glyph(' ')->mask.empty());
  EXPECT_EQ(font->Glyph(31), nullptr);

  const FontEntry* other = loader.GetFont(1);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->maxHeight, 5);
  EXPECT_EQ(other->Glyph(255)->pixels[4], 0xFF000000u);  // bit 15 alone: opaque black
  EXPECT_EQ(loader.GetFont(2), nullptr);
  EXPECT_EQ(loader.GetFont(-1), nullptr);
}

TEST(FontLoader, AHeaderOtherThanOneEndsTheFile) {
  datawriter::ByteWriter out;
  WriteFont(out, 0, 1, 1, {0x1234});
  // A well-formed font follows the 2, so finding no font 1 shows that the reader stops there
  // instead of skipping ahead.
  out.U8(2);
  WriteFont(out, 0, 1, 1, {0x1234});
  cFontLoader loader;
  loader.Read(out.Data());
  EXPECT_NE(loader.GetFont(0), nullptr);
  EXPECT_EQ(loader.GetFont(1), nullptr);
}

TEST(FontLoader, AFontCutInsideAGlyphIsDroppedWithALogLine) {
  datawriter::ByteWriter out;
  WriteFont(out, 0, 1, 1, {0x1234});
  WriteFont(out, 5, 255, 255, std::vector<uint16_t>(255 * 255, 0x7FFF));
  std::vector<uint8_t> bytes = out.Data();
  // The 218 empty glyphs after glyph 5 take 654 bytes, so cutting 1000 removes them and the last
  // 346 bytes of glyph 5's pixels.
  bytes.resize(bytes.size() - 1000);
  cFontLoader loader;
  testing::internal::CaptureStderr();
  loader.Read(bytes);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(loader.GetFont(0), nullptr);
  EXPECT_EQ(loader.GetFont(1), nullptr);
  EXPECT_NE(log.find("fonts.mul ends inside glyph 5 of font 1"), std::string::npos) << log;
}

TEST(FontLoader, InitReadsTheFileAfreshAndAMissingFileThrows) {
  testsupport::ScratchDir dir;
  datawriter::ByteWriter out;
  WriteFont(out, 0, 1, 1, {0x1234});
  WriteFont(out, 0, 1, 1, {0x1234});
  ASSERT_TRUE(datawriter::WriteFile(dir.File("fonts.mul"), out.Data()));
  cFontLoader loader;
  loader.Init(dir.File("fonts.mul"));
  EXPECT_NE(loader.GetFont(1), nullptr);
  // One font is 1 + 224 * 3 + 2 = 675 bytes, so the file now ends exactly after font 0.
  ASSERT_TRUE(datawriter::WriteFile(dir.File("fonts.mul"), std::vector<uint8_t>(out.Data().begin(),
                                                                               out.Data().begin() + 1 + 224 * 3 + 2)));
  loader.Init(dir.File("fonts.mul"));
  EXPECT_NE(loader.GetFont(0), nullptr);
  EXPECT_EQ(loader.GetFont(1), nullptr);
  try {
    loader.Init(dir.File("none.mul"));
    ADD_FAILURE();
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "Couldn't open fonts.mul");
  }
  // The failed Init has also dropped the font loaded before it.
  EXPECT_EQ(loader.GetFont(0), nullptr);
}

}  // namespace
