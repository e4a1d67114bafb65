// Each writer checked once against bytes written out by hand, so that the readers and the
// writer cannot share a misreading of a format.

#include <gtest/gtest.h>

#include "datawriter/ArtWriter.h"
#include "datawriter/GumpWriter.h"
#include "datawriter/TexmapWriter.h"
#include "datawriter/VerdataWriter.h"

namespace {

using datawriter::Image16;

// Takes ints so that the lists need no casts; values must lie in 0 to 255, as larger ones would be
// cut to their low byte.
std::vector<uint8_t> Hand(std::initializer_list<int> bytes) {
  std::vector<uint8_t> out;
  for (int b : bytes) out.push_back(uint8_t(b));
  return out;
}

// The second row has a gap in its middle, so it needs two runs. The second skip counts from the
// end of the run before it, which makes it 1 and not 2.
TEST(ImageWriters, StaticArtRowsAreRunsOfOpaquePixels) {
  Image16 image(3, 2);
  image.At(1, 0) = 0x1234;
  image.At(2, 0) = 0x5678;
  image.At(0, 1) = 0x0001;
  image.At(2, 1) = 0x0002;
  EXPECT_EQ(datawriter::EncodeStaticArt(image), Hand({
      0, 0, 0, 0, 3, 0, 2, 0,  // header: any u32, width 3, height 2
      0, 0, 6, 0,              // row positions in u16 units after the table: 0 and 6
      1, 0, 2, 0, 0x34, 0x12, 0x78, 0x56, 0, 0, 0, 0,           // skip 1, two pixels, end
      0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 0, 0, 0, 0, 0,           // one pixel; skip 1, one; end
  }));
}

// The 44 rows hold 2, 4, up to 44 and back down to 2 pixels, 1012 in all or 2024 bytes; the other
// 24 are padding.
TEST(ImageWriters, LandTileIsTheDiamondRowByRowPaddedTo2048) {
  Image16 diamond(44, 44);
  diamond.At(21, 0) = 0x0102;
  diamond.At(22, 0) = 0x0304;
  diamond.At(20, 1) = 0x0506;
  diamond.At(22, 43) = 0x0708;
  std::vector<uint8_t> entry;
  ASSERT_TRUE(datawriter::EncodeLandTile(diamond, entry));
  ASSERT_EQ(entry.size(), 2048u);
  EXPECT_EQ(std::vector<uint8_t>(entry.begin(), entry.begin() + 6), Hand({0x02, 0x01, 0x04, 0x03, 0x06, 0x05}));
  // The last row's two pixels take bytes 2020 to 2023, and x = 22 is the second of them.
  EXPECT_EQ(std::vector<uint8_t>(entry.begin() + 2022, entry.begin() + 2024), Hand({0x08, 0x07}));
  EXPECT_FALSE(datawriter::EncodeLandTile(Image16(43, 44), entry));
}

// Unlike static art, transparent pixels are written as a run of colour 0, so each row's runs add
// up to the width.
TEST(ImageWriters, GumpRowsAreRunsOfEqualColours) {
  Image16 image(2, 2);
  image.At(0, 0) = image.At(1, 0) = 5;
  image.At(1, 1) = 7;
  EXPECT_EQ(datawriter::EncodeGump(image), Hand({
      2, 0, 0, 0, 3, 0, 0, 0,  // rows start at 4-byte units 2 and 3
      5, 0, 2, 0,              // colour 5 twice
      0, 0, 1, 0, 7, 0, 1, 0,  // transparent once, colour 7 once
  }));
  // Width in the upper half, height in the lower: 100 is 0x64 and 30 is 0x1E.
  EXPECT_EQ(datawriter::GumpExtra(Image16(100, 30)), 0x0064001E);
}

TEST(ImageWriters, TexmapIsTheColoursRowByRowWithItsSizeInTheExtra) {
  Image16 small(64, 64, 0x1111);
  small.At(1, 0) = 0xABCD;
  std::vector<uint8_t> bytes;
  // Starts at a value that is neither size's, so the 0 expected below must have been set by the
  // call.
  int32_t extra = -1;
  ASSERT_TRUE(datawriter::EncodeTexmap(small, bytes, extra));
  EXPECT_EQ(bytes.size(), 8192u);
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), Hand({0x11, 0x11, 0xCD, 0xAB}));
  ASSERT_TRUE(datawriter::EncodeTexmap(Image16(128, 128), bytes, extra));
  EXPECT_EQ(bytes.size(), 32768u);
  EXPECT_EQ(extra, 1);
  // Only square textures are accepted here; 64 x 32 is refused.
  EXPECT_FALSE(datawriter::EncodeTexmap(Image16(64, 32), bytes, extra));
}

TEST(ImageWriters, VerdataHoldsCountRecordsAndPayloads) {
  datawriter::VerdataWriter verdata;
  verdata.Add(12, 3, Hand({0xAA, 0xBB}), 0x00010002);
  // A record without a payload still takes its 20 bytes, so it moves the first payload's position
  // from 24 to 44.
  verdata.AddRecord(VerdataEntry{4, 0x4001, -1, 0, 0});
  EXPECT_EQ(verdata.Bytes(), Hand({
      2, 0, 0, 0,
      12, 0, 0, 0, 3, 0, 0, 0, 44, 0, 0, 0, 2, 0, 0, 0, 2, 0, 1, 0,  // payload at 4 + 2 * 20
      4, 0, 0, 0, 1, 0x40, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
      0xAA, 0xBB,
  }));
}

// Each channel keeps its upper five bits: 248 becomes 31 and 8 becomes 1. Since 0 means
// transparent, opaque black gets the top bit instead.
TEST(ImageWriters, ColoursFromImagesKeepBlackOpaque) {
  EXPECT_EQ(datawriter::Color32To16(248, 248, 248, 255), 0x7FFF);
  EXPECT_EQ(datawriter::Color32To16(0, 0, 8, 255), 0x0001);
  EXPECT_EQ(datawriter::Color32To16(0, 0, 0, 255), 0x8000);
  EXPECT_EQ(datawriter::Color32To16(255, 255, 255, 100), 0);
}

}  // namespace
