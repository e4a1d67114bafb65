/*
 * Loads small images from a scratch folder through cGrannyTextureLoader and checks how long their
 * GL textures live. The loader keeps one entry for a name in any case, each successful LoadTexture
 * adds a holder and each FreeTexture takes one away. A TextureRef keeps the GL texture alive on
 * its own, even past its entry and the loader. GL has to be ready before a loader is used, so the
 * tests ask for the window first.
 */
#include "granny/GrannyTextures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "datawriter/ByteWriter.h"
#include "datawriter/TextureWriter.h"
#include "support/GLTestWindow.h"
#include "support/ScratchDir.h"

namespace {

class GrannyTextures : public testing::Test {
 protected:
  // Names are given in lower case because the loader lowers a requested name before it opens the
  // file.
  void WriteImage(const std::string& name) {
    std::string error;
    // A failed assertion here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(datawriter::WritePng(folder_.File(name), datawriter::ImageRGBA(4, 4, 0xC08060FF), false, error)) << error;
  }
  // An uncompressed 24-bit TGA image of one colour.
  void WriteTga(const std::string& name) {
    std::vector<uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 24, 0};
    for (int i = 0; i < 16; ++i) bytes.insert(bytes.end(), {0x60, 0x80, 0xC0});
    ASSERT_TRUE(datawriter::WriteFile(folder_.File(name), bytes));
  }
  // The loader puts the file name straight after this path, so the slash has to be part of it.
  std::string Path() const { return folder_.Path() + "/"; }

  testsupport::ScratchDir folder_;
};

TEST_F(GrannyTextures, NamesInAnyCaseShareOneTextureUntilTheLastHolderFreesIt) {
  QUARN_REQUIRE_GL(window);
  WriteTga("skin.tga");
  cGrannyTextureLoader loader(Path());
  GLuint name = 0;
  {
    TextureRef first = loader.LoadTexture("Skin.TGA");
    TextureRef second = loader.LoadTexture("skin.tga");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    // Both references end with this block, so from here on only the loader's entry holds the
    // texture.
    name = first->GetName();
  }
  // Two loads made two holders; this takes the count to 1, and the next call to 0, which deletes
  // the texture.
  loader.FreeTexture("SKIN.tga");
  EXPECT_TRUE(glIsTexture(name));
  loader.FreeTexture("skin.TGA");
  EXPECT_FALSE(glIsTexture(name));
  loader.FreeTexture("skin.tga");  // no longer held: nothing happens
  loader.FreeTexture("");
}

TEST_F(GrannyTextures, AFailedLoadStoresNothingSoTheNextRequestTriesTheFileAgain) {
  QUARN_REQUIRE_GL(window);
  cGrannyTextureLoader loader(Path());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(loader.LoadTexture("Hide.png"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error loading texture: " + Path() + "hide.png"), std::string::npos);
  WriteImage("hide.png");
  TextureRef texture = loader.LoadTexture("Hide.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->GetWidth(), 4);
  loader.FreeTexture("hide.png");
}

TEST_F(GrannyTextures, DestroyingTheLoaderWarnsOnceForATextureStillHeldTwice) {
  QUARN_REQUIRE_GL(window);
  WriteImage("skin.png");
  WriteImage("cloth.png");
  auto* loader = new cGrannyTextureLoader(Path());
  // Skin ends up with two holders and cloth with one, yet one line is expected: a single holder
  // left at the end draws no warning.
  loader->LoadTexture("skin.png");
  loader->LoadTexture("Skin.png");
  loader->LoadTexture("cloth.png");
  testing::internal::CaptureStderr();
  delete loader;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Freeing referenced Granny Texture (probably causes crash!!)\n");
}

TEST_F(GrannyTextures, ATextureHeldByAReferenceKeepsItsNameAfterItsEntryIsFreed) {
  QUARN_REQUIRE_GL(window);
  WriteImage("shirt.png");
  auto* loader = new cGrannyTextureLoader(Path());
  TextureRef held = loader->LoadTexture("Shirt.PNG");
  ASSERT_TRUE(held);
  GLuint name = held->GetName();
  loader->FreeTexture("shirt.png");
  EXPECT_TRUE(glIsTexture(name));
  // The old entry is gone, so this makes a new texture and leaves the held one alone.
  loader->LoadTexture("shirt.png");
  loader->LoadTexture("shirt.png");
  testing::internal::CaptureStderr();
  delete loader;
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(glIsTexture(name));
  // The last reference goes here, after the loader itself, and takes the GL texture with it.
  held = TextureRef();
  EXPECT_FALSE(glIsTexture(name));
}

}  // namespace
