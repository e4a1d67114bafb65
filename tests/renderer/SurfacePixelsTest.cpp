/*
 * Checks the conversion of SDL surfaces into tightly packed byte vectors. Small surfaces are
 * filled with known pixels under different channel masks and row lengths, and the results must
 * come out without padding and in R, G, B(, A) order whatever the surface's own layout.
 */
#include "renderer/SurfacePixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(SurfacePixels, PackingDropsTheRowPaddingForEveryWidth) {
  for (int width = 1; width <= 9; ++width) {
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, 3, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    ASSERT_NE(surface, nullptr);
    uint8_t* bytes = static_cast<uint8_t*>(surface->pixels);
    // Row bytes run from y * 50 to at most 126, so no pixel byte equals the padding value 0xEE and
    // no two rows share a value. At width 1 a row has 3 pixel bytes and is padded to 4; at width 4
    // its 12 bytes need no padding.
    for (int y = 0; y < 3; ++y)
      for (int i = 0; i < surface->pitch; ++i) bytes[y * surface->pitch + i] = i < width * 3 ? uint8_t(y * 50 + i) : 0xEE;
    std::vector<uint8_t> packed = PackSurfaceRows(surface);
    ASSERT_EQ(packed.size(), size_t(width * 9));
    for (int y = 0; y < 3; ++y)
      for (int i = 0; i < width * 3; ++i) EXPECT_EQ(packed[y * width * 3 + i], uint8_t(y * 50 + i)) << width;
    SDL_FreeSurface(surface);
  }
}

TEST(SurfacePixels, ThirtyTwoBitChannelsAreReorderedToRgba) {
  // B, G, R, A in memory: blue is the lowest byte.
  SDL_Surface* bgra = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
  *static_cast<uint32_t*>(bgra->pixels) = 0x80102030;
  // Under these masks 0x80102030 is alpha 0x80, red 0x10, green 0x20 and blue 0x30.
  EXPECT_EQ(RGBAFromSurface32(bgra), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x80}));
  SDL_FreeSurface(bgra);

  // No alpha channel: opaque, not the blue value.
  SDL_Surface* bgrx = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
  *static_cast<uint32_t*>(bgrx->pixels) = 0x00102030;
  EXPECT_EQ(RGBAFromSurface32(bgrx), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xFF}));
  SDL_FreeSurface(bgrx);
}

TEST(SurfacePixels, TwentyFourBitChannelsFollowTheMasks) {
  // A BMP's layout: B, G, R in memory, so red is the highest byte of the pixel.
  SDL_Surface* bgr = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  SDL_Surface* rgb = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
  // Both surfaces hold the same two colours in opposite byte orders, so one set of expected
  // results serves for both.
  for (SDL_Surface* surface : {bgr, rgb}) {
    SDL_PixelFormat* format = surface->format;
    uint8_t* bytes = static_cast<uint8_t*>(surface->pixels);
    const uint32_t pixels[] = {SDL_MapRGB(format, 0x10, 0x20, 0x30), SDL_MapRGB(format, 0xFF, 0x00, 0x00)};
    // A 24-bit pixel has no integer type of its own, so its three bytes are stored one by one in
    // the machine's order. On a little-endian machine the first B, G, R pixel is 0x102030 and is
    // stored as 0x30, 0x20, 0x10.
    for (int x = 0; x < 2; ++x)
      for (int byte = 0; byte < 3; ++byte)
        bytes[3 * x + byte] = uint8_t(pixels[x] >> (SDL_BYTEORDER == SDL_LIL_ENDIAN ? 8 * byte : 16 - 8 * byte));
    SCOPED_TRACE(surface == bgr ? "B, G, R" : "R, G, B");
    EXPECT_EQ(RGBFromSurface24(surface), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xFF, 0x00, 0x00}));
    // The second argument becomes the alpha of both pixels.
    EXPECT_EQ(RGBAFromSurface24(surface, 7), (std::vector<uint8_t>{0x10, 0x20, 0x30, 7, 0xFF, 0x00, 0x00, 7}));
    // A pure red key: read as blue it would miss the red pixel.
    EXPECT_EQ(RGBAFromSurface24ColorKey(surface, 0x0000FF),
              (std::vector<uint8_t>{0x10, 0x20, 0x30, 255, 0xFF, 0x00, 0x00, 0}));
    SDL_FreeSurface(surface);
  }
}

}  // namespace
