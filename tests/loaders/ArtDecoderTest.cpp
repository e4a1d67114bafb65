#include "loaders/ArtDecoder.h"

#include <gtest/gtest.h>

#include "datawriter/ArtWriter.h"
#include "loaders/Color16.h"

namespace {

using datawriter::Image16;

// A diamond whose every pixel has its own colour: row << 6 | column, with 0 at (21, 0) left
// as the transparent colour to show that land tiles have no holes.
Image16 NumberedDiamond() {
  Image16 diamond(44, 44);
  for (int r = 0; r < 44; ++r)
    for (int c = 0; c < 44; ++c) diamond.At(c, r) = uint16_t(r << 6 | c);
  diamond.At(21, 0) = 0;
  return diamond;
}

TEST(ArtDecoder, LandTileTurnsTheDiamondIntoASquare) {
  std::vector<uint8_t> entry;
  ASSERT_TRUE(datawriter::EncodeLandTile(NumberedDiamond(), entry));
  PixelImage image;
  ASSERT_TRUE(DecodeLandTile(entry, image));
  EXPECT_EQ(image.width, 44);
  EXPECT_EQ(image.height, 44);
  EXPECT_EQ(image.imageWidth, 0);
  auto diamondPixel = [](int row, int column) { return Color16To32Opaque(uint16_t(row << 6 | column)); };
  EXPECT_EQ(image.At(0, 0), 0xFF000000u);  // the diamond's first pixel (row 0, column 21): black, opaque
  EXPECT_EQ(image.At(43, 43), diamondPixel(43, 22));
  EXPECT_EQ(image.At(43, 0), diamondPixel(22, 43));  // right corner
  EXPECT_EQ(image.At(0, 43), diamondPixel(22, 0));   // left corner
  EXPECT_EQ(image.At(1, 0), diamondPixel(0, 22));    // x + y = 1: row 0, column 22
  EXPECT_EQ(image.At(20, 22), diamondPixel(21, 20)); // x + y = 42 rounds down: row 21, column 20
  EXPECT_EQ(image.At(21, 22), diamondPixel(22, 21)); // x + y = 43 rounds up: row 22, column 21
  for (uint32_t pixel : image.pixels) EXPECT_EQ(pixel >> 24, 0xFFu);

  entry.resize(kLandTileBytes - 1);
  EXPECT_FALSE(DecodeLandTile(entry, image));
}

Image16 Gradient(int width, int height) {
  Image16 image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.At(x, y) = uint16_t(1 + x + 100 * y);
  return image;
}

TEST(ArtDecoder, StaticArtPaddedToPowersOfTwoIsStoredUpsideDown) {
  std::vector<uint8_t> entry = datawriter::EncodeStaticArt(Gradient(20, 30));
  PixelImage image;
  std::string error;
  ASSERT_TRUE(DecodeStaticArt(entry, true, false, image, error)) << error;
  EXPECT_EQ(image.width, 64);
  EXPECT_EQ(image.height, 64);
  EXPECT_EQ(image.imageWidth, 20);
  EXPECT_EQ(image.imageHeight, 30);
  EXPECT_EQ(image.At(0, 63), Color16To32(1));              // top row of the image in the last buffer row
  EXPECT_EQ(image.At(19, 34), Color16To32(20 + 100 * 29));  // bottom right in row 64 - 30
  EXPECT_EQ(image.At(20, 63), 0u);
  EXPECT_EQ(image.At(0, 33), 0u);

  ASSERT_TRUE(DecodeStaticArt(entry, false, false, image, error));
  EXPECT_EQ(image.width, 20);
  EXPECT_EQ(image.height, 30);
  EXPECT_EQ(image.At(0, 29), Color16To32(1));

  ASSERT_TRUE(DecodeStaticArt(datawriter::EncodeStaticArt(Gradient(100, 70)), true, false, image, error));
  EXPECT_EQ(image.width, 128);
  EXPECT_EQ(image.height, 128);
}

TEST(ArtDecoder, ClearBorderKeepsOnlyTheInside) {
  PixelImage image;
  std::string error;
  ASSERT_TRUE(DecodeStaticArt(datawriter::EncodeStaticArt(Gradient(3, 3)), false, true, image, error));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.At(x, y) != 0, x == 1 && y == 1) << x << "," << y;
}

TEST(ArtDecoder, RunOffsetsCountFromThePreviousRunsEnd) {
  // One row of width 20: a run of 10 pixels from column 0, then skip 5 and two pixels.
  std::vector<uint8_t> entry = {0, 0, 0, 0, 20, 0, 1, 0, 0, 0, 0, 0, 10, 0};
  for (int i = 0; i < 10; ++i) entry.insert(entry.end(), {1, 0});
  entry.insert(entry.end(), {5, 0, 2, 0, 2, 0, 3, 0, 0, 0, 0, 0});
  PixelImage image;
  std::string error;
  ASSERT_TRUE(DecodeStaticArt(entry, false, false, image, error)) << error;
  EXPECT_EQ(image.At(9, 0), Color16To32(1));
  EXPECT_EQ(image.At(10, 0), 0u);
  EXPECT_EQ(image.At(14, 0), 0u);
  EXPECT_EQ(image.At(15, 0), Color16To32(2));
  EXPECT_EQ(image.At(16, 0), Color16To32(3));
}

}  // namespace
