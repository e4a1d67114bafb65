/*
 * Copies SDL surfaces into tightly packed pixel vectors with a known channel order.
 * PackSurfaceRows does the copying under a lock, and the other functions work on its result, never
 * on the surface's own pixels. The 24-bit conversions build on one another: reorder to RGB, widen
 * to RGBA, then clear the alpha near a key colour.
 */
#include "renderer/SurfacePixels.h"

#include <SDL.h>

#include <cstring>

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

namespace {

// The surface locked for the life of this object where SDL needs it.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
    // Set only when a lock was really taken, so the destructor never unlocks a surface it did not
    // lock.
    locked_ = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
  }
  ~SurfaceLock() {
    if (locked_) SDL_UnlockSurface(surface_);
  }

 private:
  SDL_Surface* surface_;
  bool locked_ = false;
};

// One 24-bit pixel as SDL assembles it: the bytes in the machine's order.
uint32_t Pixel24(const uint8_t* p) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
#else
  return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
#endif
}

// Packed RGB widened to RGBA with one alpha for every pixel.
std::vector<uint8_t> WidenRGB(const std::vector<uint8_t>& rgb, uint8_t alpha) {
  size_t count = rgb.size() / 3;
  std::vector<uint8_t> rgba(count * 4);
  for (size_t i = 0; i < count; ++i) {
    memcpy(&rgba[4 * i], &rgb[3 * i], 3);
    rgba[4 * i + 3] = alpha;
  }
  return rgba;
}

}  // namespace

std::vector<uint8_t> PackSurfaceRows(SDL_Surface* surface) {
  // Images of fewer than 8 bits a pixel have no whole bytes a pixel: nothing to pack.
  if (!surface || surface->w <= 0 || surface->h <= 0 || surface->format->BytesPerPixel == 0) return {};
  size_t rowBytes = size_t(surface->w) * surface->format->BytesPerPixel;
  std::vector<uint8_t> packed(rowBytes * size_t(surface->h));
  // Taken before pixels is read, since SDL guarantees that pointer only while such a surface is
  // locked.
  SurfaceLock lock(surface);
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels);
  // The source advances by pitch and the target by rowBytes: a 24-bit row 5 pixels wide has 15
  // bytes, and with a pitch of 16 the last byte is skipped.
  for (int y = 0; y < surface->h; ++y, row += surface->pitch) memcpy(&packed[rowBytes * size_t(y)], row, rowBytes);
  return packed;
}

std::vector<uint8_t> RGBAFromSurface32(SDL_Surface* surface) {
  std::vector<uint8_t> pixels = PackSurfaceRows(surface);
  const SDL_PixelFormat* format = surface->format;
  for (size_t i = 0; i + 4 <= pixels.size(); i += 4) {
    uint32_t value;
    // The whole pixel is copied out first, because the writes below overwrite its bytes in place.
    memcpy(&value, &pixels[i], 4);
    pixels[i] = uint8_t(value >> format->Rshift);
    pixels[i + 1] = uint8_t(value >> format->Gshift);
    pixels[i + 2] = uint8_t(value >> format->Bshift);
    // Without an alpha mask the shift selects no alpha bits, so the pixel is made opaque.
    pixels[i + 3] = format->Amask ? uint8_t(value >> format->Ashift) : 255;
  }
  return pixels;
}

std::vector<uint8_t> RGBFromSurface24(SDL_Surface* surface) {
  std::vector<uint8_t> pixels = PackSurfaceRows(surface);
  // A null surface gives an empty vector, so the loop never runs and the null format is never
  // read.
  const SDL_PixelFormat* format = surface ? surface->format : nullptr;
  for (size_t i = 0; i + 3 <= pixels.size(); i += 3) {
    // On a little-endian machine the bytes 10, 20, 30 (hex) of a B, G, R pixel become 0x302010; a
    // red shift of 16 then yields 30, and the cast drops the higher bits.
    uint32_t value = Pixel24(&pixels[i]);
    pixels[i] = uint8_t(value >> format->Rshift);
    pixels[i + 1] = uint8_t(value >> format->Gshift);
    pixels[i + 2] = uint8_t(value >> format->Bshift);
  }
  return pixels;
}

std::vector<uint8_t> RGBAFromSurface24(SDL_Surface* surface, uint8_t alpha) {
  return WidenRGB(RGBFromSurface24(surface), alpha);
}

std::vector<uint8_t> RGBAFromSurface24ColorKey(SDL_Surface* surface, uint32_t key) {
  int keyRed = key & 0xFF, keyGreen = (key >> 8) & 0xFF, keyBlue = (key >> 16) & 0xFF;
  std::vector<uint8_t> pixels = RGBAFromSurface24(surface, 255);
  for (size_t i = 0; i + 4 <= pixels.size(); i += 4) {
    int dr = pixels[i] - keyRed, dg = pixels[i + 1] - keyGreen, db = pixels[i + 2] - keyBlue;
    // For a pure green key (0, 255, 0), the pixel (10, 240, 10) is at 100 + 225 + 100 = 425 and
    // turns transparent, while (20, 235, 20) is at 1200 and stays opaque.
    if (dr * dr + dg * dg + db * db < 1000) pixels[i + 3] = 0;
  }
  return pixels;
}
