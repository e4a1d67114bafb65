// The loaders' textures as OpenGL receives them: power-of-two buffers, the real image size,
// hit masks where the GUI needs them, and the pixels where they belong.

#include <gtest/gtest.h>

#include "ImageFiles.h"
#include "datawriter/ArtWriter.h"
#include "datawriter/GumpWriter.h"
#include "datawriter/TexmapWriter.h"
#include "support/GLTestWindow.h"

namespace {

using datawriter::Image16;

void DrawAt(const Texture& texture, int x, int y) {
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, texture.GetName());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glColor4f(1, 1, 1, 1);
  int w = texture.GetWidth(), h = texture.GetHeight();
  glBegin(GL_QUADS);  // buffer row 0 at the bottom
  glTexCoord2f(0, 0); glVertex2i(x, y);
  glTexCoord2f(1, 0); glVertex2i(x + w, y);
  glTexCoord2f(1, 1); glVertex2i(x + w, y + h);
  glTexCoord2f(0, 1); glVertex2i(x, y + h);
  glEnd();
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
}

TEST(ImageUpload, SizesHitMasksAndProbePixels) {
  QUARN_REQUIRE_GL(window);
  ImageFiles files;
  Image16 art(20, 30, 0x7C00);  // red
  art.At(0, 0) = 0x001F;        // its top left pixel blue
  files.art.Add(0x4000, datawriter::EncodeStaticArt(art));
  Image16 gump(100, 30, 0x03E0);  // green with a transparent column
  for (int y = 0; y < 30; ++y) gump.At(50, y) = 0;
  files.gumps.Add(0, datawriter::EncodeGump(gump), datawriter::GumpExtra(gump));
  files.Open();

  Texture* cursor = pArtLoader.LoadArt(0x4000, true, false);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->GetWidth(), 64);
  EXPECT_EQ(cursor->GetHeight(), 64);
  EXPECT_EQ(cursor->GetImageWidth(), 20);
  EXPECT_EQ(cursor->GetImageHeight(), 30);
  ASSERT_NE(cursor->GetHitMask(), nullptr);
  EXPECT_TRUE(cursor->GetHitMask()->IsHit(0, 63));
  EXPECT_FALSE(cursor->GetHitMask()->IsHit(0, 0));

  Texture* button = pGumpLoader.LoadGump(0);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetWidth(), 128);
  EXPECT_EQ(button->GetHeight(), 32);
  EXPECT_EQ(button->GetImageWidth(), 100);
  ASSERT_NE(button->GetHitMask(), nullptr);
  EXPECT_FALSE(button->GetHitMask()->IsHit(50, 10));
  EXPECT_TRUE(button->GetHitMask()->IsHit(51, 10));

  Texture* background = pGumpLoader.LoadGumpTiled(0, 300, 40);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetWidth(), 512);
  EXPECT_EQ(background->GetHeight(), 64);
  EXPECT_EQ(background->GetImageWidth(), 300);
  EXPECT_EQ(background->GetHitMask(), nullptr);

  window->Begin2D(0, 0, 0);
  DrawAt(*cursor, 0, 0);
  DrawAt(*button, 100, 0);
  EXPECT_EQ(window->Pixel(0, 63), 0x0000F8FFu);    // the art's top left: its last buffer row
  EXPECT_EQ(window->Pixel(10, 40), 0xF80000FFu);
  EXPECT_EQ(window->Pixel(10, 20), 0x000000FFu);   // below the image: transparent
  EXPECT_EQ(window->Pixel(110, 5), 0x00F800FFu);
  EXPECT_EQ(window->Pixel(150, 5), 0x000000FFu);   // the transparent column
  window->SaveScreenshot("image-upload");
  delete cursor;
  delete button;
  delete background;
}

}  // namespace
