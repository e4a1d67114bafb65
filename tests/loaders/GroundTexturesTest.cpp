/*
 * Builds a small texmaps file with the data writer, opens it through the global ground texture
 * loader and checks size, colours and refusals. The index extra selects the size, 0 for 64 x 64
 * and 1 for 128 x 128, and the stored length has to agree with it. Entries must be added before
 * Open, which writes the files and then starts the loaders.
 */
#include "loaders/GroundTextures.h"

#include <gtest/gtest.h>

#include "ImageFiles.h"
#include "datawriter/TexmapWriter.h"

namespace {

using datawriter::Image16;

TEST(GroundTextures, TheExtraChoosesTheSizeAndTheLengthMustMatch) {
  ImageFiles files;
  std::vector<uint8_t> big, small;
  int32_t extra = 0;
  Image16 large(128, 128, 0x7FFF);
  large.At(127, 127) = 0;
  datawriter::EncodeTexmap(large, big, extra);
  // Both calls overwrite the same extra, which is not used afterwards: the Add calls pass their
  // own, so entry 2 can contradict its length.
  datawriter::EncodeTexmap(Image16(64, 64, 0x0001), small, extra);
  files.texmaps.Add(1, big, 1);
  files.texmaps.Add(2, small, 1);  // extra 1 with the length of 64 x 64
  files.texmaps.Add(3, small, 0);
  files.Open();

  PixelImage image;
  ASSERT_TRUE(pGroundTextureLoader.DecodeTexture(1, image));
  EXPECT_EQ(image.width, 128);
  EXPECT_EQ(image.At(0, 0), 0xFFF8F8F8u);
  EXPECT_EQ(image.At(127, 127), 0xFF000000u);  // 0 is opaque black here
  EXPECT_EQ(image.imageWidth, 0);

  testing::internal::CaptureStderr();
  // 64 x 64 pixels are 8192 bytes, while extra 1 calls for 32768.
  EXPECT_FALSE(pGroundTextureLoader.DecodeTexture(2, image));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("texmaps.mul: entry 2 "), std::string::npos);

  ASSERT_TRUE(pGroundTextureLoader.DecodeTexture(3, image));
  EXPECT_EQ(image.width, 64);
  EXPECT_EQ(image.height, 64);
  EXPECT_EQ(image.At(63, 63), 0xFF080000u);

  EXPECT_FALSE(pGroundTextureLoader.DecodeTexture(0, image));  // absent
  EXPECT_FALSE(pGroundTextureLoader.DecodeTexture(4, image));  // the entry count
}

TEST(GroundTextures, MissingFilesThrowWithTheirPath) {
  testsupport::ScratchDir dir;
  try {
    pGroundTextureLoader.Init(dir.File("texmaps.mul"), dir.File("texidx.mul"));
    FAIL();
  } catch (const cException& e) {
    // Both files are missing, and the message names the data file.
    EXPECT_EQ(e.GetMessage(), "Could not load ground texture file: " + dir.File("texmaps.mul"));
  }
}

}  // namespace
