/*
 * Checks what the global pTextureBuffer returns for ground and art ids, and what its two caches
 * keep, against image files that the tests make up. A test that needs images adds them to an
 * ImageFiles, calls Open and only then asks for textures. The buffer is shared by all the tests,
 * so the exact counts of held textures hold only if each test starts with empty caches.
 */
#include "renderer/TextureBuffer.h"

#include <gtest/gtest.h>

#include "datawriter/ArtWriter.h"
#include "datawriter/TexmapWriter.h"
#include "loaders/ImageFiles.h"
#include "renderer/TextureRef.h"
#include "support/GLTestWindow.h"

namespace {

using datawriter::Image16;

std::vector<uint8_t> Texmap(uint16_t color) {
  std::vector<uint8_t> entry;
  int32_t extra = 0;
  datawriter::EncodeTexmap(Image16(64, 64, color), entry, extra);
  return entry;
}

TEST(TextureBuffer, GroundCacheEvictsTheOldestBeyondItsLimit) {
  QUARN_REQUIRE_GL(window);
  ImageFiles files;
  files.Open();  // no images at all: every id is remembered as an empty texture
  const Cache<Texture>& ground = pTextureBuffer.GroundCache();
  // Ids 0 to 1001 are one more than the 1001 textures the cache holds, so the last request pushes
  // out id 0 and leaves id 1 as the oldest.
  for (int id = 0; id < 1002; ++id) ASSERT_NE(pTextureBuffer.GetGroundTexture(id), nullptr);
  EXPECT_EQ(ground.Get(0), nullptr);
  EXPECT_NE(ground.Get(1), nullptr);
  EXPECT_EQ(ground.Held(), 1001u);
  EXPECT_EQ(pTextureBuffer.GetGroundTexture(1)->GetWidth(), 0);
}

TEST(TextureBuffer, ArtCacheEvictsTheOldestBeyondItsLimit) {
  QUARN_REQUIRE_GL(window);
  ImageFiles files;
  files.Open();
  const Cache<Texture>& art = pTextureBuffer.ArtCache();
  // The last id, 0x41F5, is the 502nd and pushes out the first. Cache slots count from 0x4000, so
  // slot 1 is id 0x4001.
  for (int id = 0x4000; id < 0x4000 + 502; ++id) ASSERT_NE(pTextureBuffer.GetArtTexture(id), nullptr);
  EXPECT_EQ(art.Get(0), nullptr);  // the slot of 0x4000
  EXPECT_NE(art.Get(1), nullptr);
  EXPECT_EQ(art.Held(), 501u);
}

TEST(TextureBuffer, GroundTexturesComeFromTexmapsThenLandArt) {
  QUARN_REQUIRE_GL(window);
  ImageFiles files;
  files.texmaps.Add(3, Texmap(0x001F));
  files.art.Add(3, LandTileOf(0x7C00));
  files.art.Add(4, LandTileOf(0x7C00));
  files.Open();
  Texture* texmap = pTextureBuffer.GetGroundTexture(3);
  Texture* land = pTextureBuffer.GetGroundTexture(4);
  ASSERT_NE(texmap, nullptr);
  ASSERT_NE(land, nullptr);
  // The width tells the source: id 3 has both images and gets the 64 wide texmap, id 4 has only
  // the 44 wide land tile.
  EXPECT_EQ(texmap->GetWidth(), 64);
  EXPECT_EQ(land->GetWidth(), 44);
  EXPECT_NE(land->GetName(), 0u);
  EXPECT_EQ(pTextureBuffer.GetArtTexture(4), land);  // land ids through the art lookup
  // Ids outside the ground range give null, unlike an id in range without an image, which gives an
  // empty texture.
  EXPECT_EQ(pTextureBuffer.GetGroundTexture(-1), nullptr);
  EXPECT_EQ(pTextureBuffer.GetGroundTexture(0x4000), nullptr);
}

TEST(TextureBuffer, ArtTexturesAreUnpaddedAndEveryArtIdIsKept) {
  QUARN_REQUIRE_GL(window);
  ImageFiles files;
  files.art.Add(0x4000, datawriter::EncodeStaticArt(Image16(20, 30, 0x1234)));
  files.art.Add(0x9000, datawriter::EncodeStaticArt(Image16(5, 5, 0x1234)));
  files.Open();
  Texture* art = pTextureBuffer.GetArtTexture(0x4000);
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->GetWidth(), 20);
  EXPECT_EQ(art->GetImageHeight(), 30);
  EXPECT_EQ(art->GetHitMask(), nullptr);
  // An id beyond 0x7FFF is cached too, instead of being made anew on every request.
  Texture* high = pTextureBuffer.GetArtTexture(0x9000);
  EXPECT_EQ(pTextureBuffer.GetArtTexture(0x9000), high);
  // Still 2, so the second request for 0x9000 added nothing.
  EXPECT_EQ(pTextureBuffer.ArtCache().Held(), 2u);
  EXPECT_EQ(pTextureBuffer.GetArtTexture(0x10000), nullptr);
  EXPECT_EQ(pTextureBuffer.GetArtTexture(-1), nullptr);
}

TEST(TextureBuffer, NothingIsRememberedWhileTheDataAreReleased) {
  EXPECT_EQ(pTextureBuffer.GetArtTexture(0x4000), nullptr);
  EXPECT_EQ(pTextureBuffer.GetGroundTexture(5), nullptr);
  EXPECT_EQ(pTextureBuffer.ArtCache().Held(), 0u);
  EXPECT_EQ(pTextureBuffer.GroundCache().Held(), 0u);
}

TEST(TextureBuffer, AKeptTextureSurvivesReset) {
  QUARN_REQUIRE_GL(window);
  ImageFiles files;
  files.art.Add(0x4000, datawriter::EncodeStaticArt(Image16(4, 4, 0x1234)));
  files.Open();
  // The reference has to be taken before Reset, as it is what keeps the texture alive once the
  // cache lets go.
  TextureRef kept(pTextureBuffer.GetArtTexture(0x4000));
  GLuint name = kept->GetName();
  pTextureBuffer.Reset();
  EXPECT_EQ(pTextureBuffer.ArtCache().Get(0), nullptr);
  EXPECT_EQ(kept->GetName(), name);
  // GL itself is asked, because a stored name would read the same after the texture was deleted.
  EXPECT_TRUE(glIsTexture(name));
}

}  // namespace
