/*
 * Checks gumps from the written files to decoded pixels: their size, the padding of the buffer,
 * tiling to a larger area and replacement through verdata.mul. Most tests fill an ImageFiles, call
 * Open and then ask the global gump loader, which stays open until the ImageFiles goes out of
 * scope. Decoding yields a PixelImage whose width and height are those of the buffer, with the
 * real size in imageWidth and imageHeight; TileGump takes such an image as its source.
 */
#include "loaders/GumpLoader.h"

#include <gtest/gtest.h>

#include "ImageFiles.h"
#include "datawriter/GumpWriter.h"
#include "loaders/Color16.h"
#include "loaders/GumpDecoder.h"

namespace {

using datawriter::Image16;

void AddGump(datawriter::IndexWriter& gumps, uint32_t id, const Image16& image) {
  gumps.Add(id, datawriter::EncodeGump(image), datawriter::GumpExtra(image));
}

Image16 Checker(int width, int height) {
  Image16 image(width, height);
  // Pixels with an odd x + y are 0, the transparent colour; the others encode their place. At (2,
  // 0) the value is 3, at (1, 1) it is 34, so a shifted row or column shows up in a comparison.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.At(x, y) = uint16_t((x + y) % 2 ? 0 : 1 + x + 32 * y);
  return image;
}

TEST(GumpLoader, MissingFilesThrowTheGroundTextureMessage) {
  testsupport::ScratchDir dir;
  // The data file exists, though empty, so the message has to name the index.
  dir.Write("gumpart.mul", "");
  try {
    pGumpLoader.Init(dir.File("gumpart.mul"), dir.File("gumpidx.mul"));
    FAIL();
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "Could not load ground texture file: " + dir.File("gumpidx.mul"));
  }
  EXPECT_FALSE(pGumpLoader.IsOpen());
  PixelImage image;
  // Decoding needs an opened loader; without one it throws instead of returning false.
  EXPECT_THROW(pGumpLoader.DecodeGump(0, image), cAssertException);
}

TEST(GumpLoader, SizesAndPadding) {
  ImageFiles files;
  AddGump(files.gumps, 1, Checker(1, 1));
  AddGump(files.gumps, 2, Checker(100, 30));
  // The extra packs the width into the high 16 bits and the height into the low ones, here 1025 x
  // 10 with no data.
  files.gumps.Add(3, {}, 1025 << 16 | 10);
  files.Open();

  PixelImage image;
  ASSERT_TRUE(pGumpLoader.DecodeGump(1, image));
  EXPECT_EQ(image.width, 1);
  EXPECT_EQ(image.height, 1);
  EXPECT_EQ(image.At(0, 0), Color16To32(1));

  ASSERT_TRUE(pGumpLoader.DecodeGump(2, image));
  // 100 x 30 is padded to the next powers of two, 128 x 32, and the added columns and rows are 0.
  EXPECT_EQ(image.width, 128);
  EXPECT_EQ(image.height, 32);
  EXPECT_EQ(image.imageWidth, 100);
  EXPECT_EQ(image.imageHeight, 30);
  EXPECT_EQ(image.At(99, 29), Color16To32(1 + 99 + 32 * 29));  // not flipped
  EXPECT_EQ(image.At(98, 29), 0u);
  EXPECT_EQ(image.At(100, 0), 0u);
  EXPECT_EQ(image.At(0, 30), 0u);

  EXPECT_FALSE(pGumpLoader.DecodeGump(3, image));  // wider than 1024
  // A refused gump also clears the image, which still held gump 2.
  EXPECT_EQ(image.width, 0);
  int width = -1, height = -1;
  pGumpLoader.GetGumpSize(2, width, height);
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 30);
  // An id without a gump sets both sizes to 0 rather than leaving the old values.
  pGumpLoader.GetGumpSize(4, width, height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

TEST(GumpLoader, TilingRepeatsTheGump) {
  ImageFiles files;
  AddGump(files.gumps, 0, Checker(10, 10));
  files.Open();
  PixelImage gump, tiled;
  ASSERT_TRUE(pGumpLoader.DecodeGump(0, gump));
  ASSERT_TRUE(TileGump(gump, 100, 20, tiled));
  EXPECT_EQ(tiled.width, 128);
  // A height of 20 gives 64 and not 32: the tiled buffers here are at least 64 in both directions.
  EXPECT_EQ(tiled.height, 64);
  EXPECT_EQ(tiled.imageWidth, 100);
  EXPECT_EQ(tiled.imageHeight, 20);
  for (int y : {0, 7, 13, 19})
    for (int x : {0, 3, 55, 99}) EXPECT_EQ(tiled.At(x, y), gump.At(x % 10, y % 10)) << x << "," << y;
  EXPECT_EQ(tiled.At(100, 0), 0u);
  EXPECT_EQ(tiled.At(0, 20), 0u);

  ASSERT_TRUE(TileGump(gump, 0, 0, tiled));  // the gump once
  EXPECT_EQ(tiled.width, 64);
  EXPECT_EQ(tiled.height, 64);
  EXPECT_EQ(tiled.imageWidth, 10);
  EXPECT_EQ(tiled.At(9, 9), gump.At(9, 9));
  EXPECT_EQ(tiled.At(10, 0), 0u);

  EXPECT_FALSE(TileGump(gump, kMaxTiledGumpSize + 1, 10, tiled));
  EXPECT_FALSE(TileGump(PixelImage(), 10, 10, tiled));
}

TEST(GumpLoader, PatchesHideOrReplaceGumps) {
  ImageFiles files;
  AddGump(files.gumps, 0, Checker(4, 4));
  AddGump(files.gumps, 1, Checker(4, 4));
  // The record for gump 0 carries -1 and no data, which hides the gump although gumpart.mul still
  // has it.
  files.verdata.AddRecord(VerdataEntry{12, 0, -1, 0, 0});
  Image16 patch = Checker(3, 2);
  files.verdata.Add(12, 1, datawriter::EncodeGump(patch), datawriter::GumpExtra(patch));
  files.Open();

  EXPECT_FALSE(pGumpLoader.GumpExists(0));
  int width = -1, height = -1;
  pGumpLoader.GetGumpSize(0, width, height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  PixelImage image;
  EXPECT_FALSE(pGumpLoader.DecodeGump(0, image));

  // The patched rows are read from verdata.mul at the positions of the patch's own row table.
  EXPECT_TRUE(pGumpLoader.GumpExists(1));
  ASSERT_TRUE(pGumpLoader.DecodeGump(1, image));
  EXPECT_EQ(image.imageWidth, 3);
  EXPECT_EQ(image.imageHeight, 2);
  EXPECT_EQ(image.At(2, 0), Color16To32(3));
  EXPECT_EQ(image.At(1, 1), Color16To32(1 + 1 + 32));
}

}  // namespace
