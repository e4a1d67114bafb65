/*
 * Checks how the shared pArtLoader finds art by id, reports missing files and lets verdata patches
 * replace index entries. The tests that read art add encoded tiles and patches to an ImageFiles,
 * call Open() once all are added, and then look them up. Ids below 0x4000 are land and go through
 * DecodeGroundArt, the others through DecodeStaticArt; LoadArt returns a texture, or null for an
 * id outside the index.
 */
#include "loaders/ArtLoader.h"

#include <gtest/gtest.h>

#include "ImageFiles.h"
#include "datawriter/ArtWriter.h"
#include "loaders/Color16.h"

namespace {

using datawriter::Image16;

// The colour must not be 0, which decodes to a transparent pixel and would look like a hole.
std::vector<uint8_t> StaticArt(uint16_t color, int width = 2, int height = 2) {
  return datawriter::EncodeStaticArt(Image16(width, height, color));
}

TEST(ArtLoader, MissingFilesThrowWithTheirPath) {
  testsupport::ScratchDir dir;
  // art.mul exists, though empty, so the exception has to name the index.
  dir.Write("art.mul", "");
  try {
    pArtLoader.Init(dir.File("art.mul"), dir.File("artidx.mul"));
    FAIL();
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "Could not load art file: " + dir.File("artidx.mul"));
  }
  EXPECT_FALSE(pArtLoader.IsOpen());
  try {
    // Both files are missing now, and the data file is the one reported.
    pArtLoader.Init(dir.File("none.mul"), dir.File("artidx.mul"));
    FAIL();
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "Could not load art file: " + dir.File("none.mul"));
  }
}

TEST(ArtLoader, AnyLookupBeforeInitIsAnInternalError) {
  PixelImage image;
  // The loader is shared, so this holds only if the tests before it left it closed.
  EXPECT_THROW(pArtLoader.LoadArt(0x4000, false, false), cAssertException);
  EXPECT_THROW(pArtLoader.DecodeStaticArt(0x4000, false, false, image), cAssertException);
}

TEST(ArtLoader, LandAndStaticIdsAndTheEndOfTheIndex) {
  ImageFiles files;
  files.art.Add(0x3FFF, LandTileOf(0x001F));
  files.art.Add(0x4000, StaticArt(0x7C00));
  files.Open();
  // The highest id added is 0x4000 and ids count from 0, hence 0x4001 entries.
  EXPECT_EQ(pArtLoader.Count(), 0x4001);

  PixelImage image;
  ASSERT_TRUE(pArtLoader.DecodeGroundArt(0x3FFF, image));
  EXPECT_EQ(image.width, 44);
  EXPECT_EQ(image.At(5, 5), Color16To32(0x001F));
  ASSERT_TRUE(pArtLoader.DecodeStaticArt(0x4000, false, false, image));
  EXPECT_EQ(image.imageWidth, 2);
  EXPECT_EQ(image.At(0, 0), Color16To32(0x7C00));

  EXPECT_FALSE(pArtLoader.DecodeStaticArt(0x4001, false, false, image));  // the entry count
  EXPECT_FALSE(pArtLoader.DecodeGroundArt(0x3FFE, image));                // absent
  EXPECT_FALSE(pArtLoader.DecodeGroundArt(-1, image));
  EXPECT_EQ(pArtLoader.LoadArt(0x4001, true, false), nullptr);
  EXPECT_EQ(pArtLoader.LoadArt(-5, true, false), nullptr);
}

TEST(ArtLoader, VerdataPatchesWinTheLastRecordFirst) {
  ImageFiles files;
  files.art.Add(0x4000, StaticArt(0x0001));
  files.art.Add(0x4001, StaticArt(0x0002));
  files.art.Add(0x10, LandTileOf(0x0003));
  files.verdata.Add(4, 0x4000, StaticArt(0x0100));
  files.verdata.Add(12, 0x4000, StaticArt(0x0200));  // a gump patch of the same id: not art
  files.verdata.Add(4, 0x4000, StaticArt(0x0300, 3, 1));
  files.verdata.AddRecord(VerdataEntry{4, 0x4001, -1, 0, 0});  // hides 0x4001
  files.verdata.Add(4, 0x10, LandTileOf(0x0400));
  files.verdata.Add(4, 0x4002, StaticArt(0x0500));  // beyond the index: never seen
  files.Open();

  PixelImage image;
  // Of the two art records for 0x4000, the one added last wins. Its width of 3, against 2 in the
  // others, shows that the size comes from the same record as the pixels.
  ASSERT_TRUE(pArtLoader.DecodeStaticArt(0x4000, false, false, image));
  EXPECT_EQ(image.imageWidth, 3);
  EXPECT_EQ(image.At(0, 0), Color16To32(0x0300));
  EXPECT_FALSE(pArtLoader.DecodeStaticArt(0x4001, false, false, image));
  EXPECT_FALSE(pArtLoader.DecodeStaticArt(0x4002, false, false, image));
  ASSERT_TRUE(pArtLoader.DecodeGroundArt(0x10, image));
  EXPECT_EQ(image.At(0, 0), Color16To32(0x0400));
}

TEST(ArtLoader, WithoutGLTheTexturesStillCarryTheirImageSize) {
  ImageFiles files;
  files.art.Add(0x4000, StaticArt(0x0001, 20, 30));
  files.Open();
  testing::internal::CaptureStderr();
  Texture* texture = pArtLoader.LoadArt(0x4000, true, false);
  testing::internal::GetCapturedStderr();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetImageWidth(), 20);
  EXPECT_EQ(texture->GetImageHeight(), 30);
  EXPECT_EQ(texture->GetName(), 0u);
  // LoadArt hands the texture over to the caller, who must delete it.
  delete texture;
}

}  // namespace
