/*
 * Loads small pixel arrays, SDL surfaces and image files into Texture objects and compares the
 * result with what GL holds or draws. Most checks read level 0 back with ReadBack and pick single
 * pixels with At, which packs them as 0xAABBGGRR. Colours read from the window are packed the
 * other way round, as 0xRRGGBBAA. Each test gets its GL window first, since the uploads and the
 * reading back need a current context.
 */
#include "renderer/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/GLTestWindow.h"
#include "support/ScratchDir.h"

namespace {

using testsupport::GLTestWindow;

// Level 0 of the texture as GL holds it, RGBA bytes.
std::vector<uint8_t> ReadBack(const Texture& texture) {
  // glGetTexImage is told no buffer size and writes the whole level, so the width and height must
  // be those of the uploaded image.
  std::vector<uint8_t> pixels(size_t(texture.GetWidth()) * texture.GetHeight() * 4);
  glBindTexture(GL_TEXTURE_2D, texture.GetName());
  // With an alignment of 8, a row of one RGBA pixel would be padded from 4 to 8 bytes and overrun
  // the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

uint32_t At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  // The width is needed to find the row: pixel (0, 1) of an image 2 wide starts at byte 8.
  const uint8_t* p = &rgba[4 * size_t(x + y * width)];
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A 24-bit surface with R, G, B bytes in memory order; SDL pads its rows to 4 bytes.
SDL_Surface* RGBSurface(int width, int height) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
}

void PutRGB(SDL_Surface* surface, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  // Rows are stepped by the pitch, as a row one pixel wide takes 4 bytes, not 3.
  uint8_t* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 3;
  p[0] = r;
  p[1] = g;
  p[2] = b;
}

TEST(Texture, UploadsRgbaAndDrawsIt) {
  QUARN_REQUIRE_GL(window);
  // 2 x 2: red, green / blue, half-transparent white.
  const uint32_t pixels[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x80FFFFFF};
  Texture texture;
  // The last argument asks for a hit mask, and 32-bit pixels can supply one.
  ASSERT_TRUE(texture.LoadFromData(pixels, 2, 2, 32, GL_NEAREST, true));
  EXPECT_NE(texture.GetName(), 0u);
  EXPECT_TRUE(texture.OwnsName());
  EXPECT_EQ(texture.GetWidth(), 2);
  EXPECT_EQ(texture.GetHeight(), 2);
  EXPECT_EQ(texture.GetImageWidth(), 0);
  ASSERT_NE(texture.GetHitMask(), nullptr);
  // The pixel at (1, 1) has alpha 0x80, so a half-transparent pixel counts as a hit.
  EXPECT_TRUE(texture.GetHitMask()->IsHit(1, 1));

  window->Begin2D();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture.GetName());
  // White leaves the texel colours unchanged when GL multiplies them by the current colour.
  glColor4f(1, 1, 1, 1);
  glBegin(GL_QUADS);  // texture row 0 at the bottom of a 100 x 100 square
  glTexCoord2f(0, 0); glVertex2f(0, 0);
  glTexCoord2f(1, 0); glVertex2f(100, 0);
  glTexCoord2f(1, 1); glVertex2f(100, 100);
  glTexCoord2f(0, 1); glVertex2f(0, 100);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  EXPECT_EQ(window->Pixel(25, 25), 0xFF0000FFu);
  EXPECT_EQ(window->Pixel(75, 25), 0x00FF00FFu);
  EXPECT_EQ(window->Pixel(25, 75), 0x0000FFFFu);
  window->SaveScreenshot("texture-2x2");
}

TEST(Texture, RefusesOtherPixelFormatsAndKeepsItsContents) {
  QUARN_REQUIRE_GL(window);
  const uint32_t pixels[1] = {0xFFFFFFFF};
  Texture texture;
  ASSERT_TRUE(texture.LoadFromData(pixels, 1, 1, 32, GL_LINEAR, false));
  GLuint name = texture.GetName();
  // This call asks for a mask and the first did not, so a mask that is still null shows that the
  // refusal came before any change.
  EXPECT_FALSE(texture.LoadFromData(pixels, 1, 1, 16, GL_LINEAR, true));
  EXPECT_EQ(texture.GetName(), name);
  EXPECT_EQ(texture.GetWidth(), 1);
  EXPECT_EQ(texture.GetHitMask(), nullptr);
}

// GLU scales sizes that are not powers of two, so the row-packing cases use widths 1 and 2,
// whose 24-bit rows (3 and 6 bytes) GL's default alignment of 4 would read wrongly.
TEST(Texture, NarrowRgbRowsArePacked) {
  QUARN_REQUIRE_GL(window);
  const uint8_t pixels[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2 x 2
  Texture texture;
  ASSERT_TRUE(texture.LoadFromData(pixels, 2, 2, 24, GL_LINEAR, true));
  EXPECT_EQ(texture.GetHitMask(), nullptr);  // no mask from 24-bit pixels
  std::vector<uint8_t> back = ReadBack(texture);
  // Row 1 starts at byte 6 with 7, 8, 9. Read at an alignment of 4 it would start at byte 8 and
  // give 9, 10, 11 instead.
  EXPECT_EQ(At(back, 2, 0, 1), 0xFF090807u);
  EXPECT_EQ(At(back, 2, 1, 1), 0xFF0C0B0Au);
}

TEST(Texture, SurfaceRowsAreTakenAtTheirPitch) {
  QUARN_REQUIRE_GL(window);
  for (int width : {1, 2}) {
    SDL_Surface* surface = RGBSurface(width, 4);
    ASSERT_NE(surface, nullptr);
    // Rows of 3 and 6 bytes are padded to 4 and 8. Without padding the test would pass even if the
    // pitch were ignored.
    ASSERT_GT(surface->pitch, width * 3);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < width; ++x) PutRGB(surface, x, y, uint8_t(x * 10), uint8_t(y * 10), 200);
    Texture texture;
    ASSERT_TRUE(texture.LoadFromSurface(surface, GL_NEAREST));
    std::vector<uint8_t> back = ReadBack(texture);
    // Blue is 200 (0xC8) throughout, while red and green give the position: pixel (1, 3) reads
    // 0xFFC81E0A.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < width; ++x)
        EXPECT_EQ(At(back, width, x, y), 0xFFC80000u | uint32_t(y * 10) << 8 | uint32_t(x * 10))
            << "width " << width << " at " << x << "," << y;
    SDL_FreeSurface(surface);
  }
}

TEST(Texture, NullSurfaceAndMissingFileAreReported) {
  QUARN_REQUIRE_GL(window);
  Texture texture;
  EXPECT_FALSE(texture.LoadFromSurface(nullptr, GL_LINEAR));
  EXPECT_FALSE(LoadTexture("/nonexistent/texture.png", texture));
  EXPECT_FALSE(texture.LoadFromFile("/nonexistent/water.png", 128));
  // None of the failed loads may leave a GL name behind.
  EXPECT_EQ(texture.GetName(), 0u);
}

TEST(Texture, ColorKeyAndFileAlpha) {
  QUARN_REQUIRE_GL(window);
  SDL_Surface* surface = RGBSurface(4, 1);
  PutRGB(surface, 0, 0, 255, 0, 255);  // the key
  PutRGB(surface, 1, 0, 250, 10, 250);  // near it: 25 + 100 + 25 < 1000
  PutRGB(surface, 2, 0, 200, 0, 200);   // 55 away in red and blue: 6050
  PutRGB(surface, 3, 0, 0, 0, 0);
  Texture keyed;
  ASSERT_TRUE(LoadTextureColorKey(keyed, surface, 0xFF00FF));
  std::vector<uint8_t> back = ReadBack(keyed);
  // Bytes 3, 7 and 11 are the alphas of the first three pixels.
  EXPECT_EQ(back[3], 0);
  EXPECT_EQ(back[7], 0);
  EXPECT_EQ(back[11], 255);

  Texture unkeyed;
  // A key of -1 means no key, so even the pixel in the key colour stays opaque.
  ASSERT_TRUE(LoadTextureColorKey(unkeyed, surface, -1));
  EXPECT_EQ(ReadBack(unkeyed)[3], 255);

  // A BMP file: its bytes are B, G, R, so a pixel whose red and blue differ shows the order.
  PutRGB(surface, 3, 0, 0xC0, 0x20, 0x10);
  testsupport::ScratchDir dir;
  ASSERT_EQ(SDL_SaveBMP(surface, dir.File("water.bmp").c_str()), 0);
  Texture water;
  // The second argument becomes the alpha of every pixel: 100 is the 0x64 in the values below.
  ASSERT_TRUE(water.LoadFromFile(dir.File("water.bmp"), 100));
  back = ReadBack(water);
  EXPECT_EQ(At(back, 4, 2, 0), 0x64C800C8u);
  EXPECT_EQ(At(back, 4, 3, 0), 0x641020C0u);
  Texture plain;
  ASSERT_TRUE(LoadTexture(dir.File("water.bmp"), plain));
  EXPECT_EQ(plain.GetWidth(), 4);
  EXPECT_EQ(At(ReadBack(plain), 4, 3, 0), 0xFF1020C0u);
  SDL_Surface* fromFile = SDL_LoadBMP(dir.File("water.bmp").c_str());
  ASSERT_NE(fromFile, nullptr);
  ASSERT_EQ(fromFile->format->BitsPerPixel, 24);
  Texture keyed24;
  // The key has blue in its high byte and red in its low one. The earlier key 0xFF00FF reads the
  // same both ways and could not show this. A keyed pixel loses only its alpha and keeps its
  // colour.
  ASSERT_TRUE(LoadTextureColorKey(keyed24, fromFile, 0x1020C0));
  back = ReadBack(keyed24);
  EXPECT_EQ(At(back, 4, 3, 0), 0x001020C0u);
  EXPECT_EQ(At(back, 4, 2, 0), 0xFFC800C8u);
  SDL_FreeSurface(fromFile);
  SDL_FreeSurface(surface);
}

}  // namespace
