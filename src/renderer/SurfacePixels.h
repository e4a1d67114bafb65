#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

// A surface that SDL made (IMG_Load and friends), freed on every path.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Turning SDL surfaces into the packed pixel blocks that textures are uploaded from. A surface
// row may be padded to its pitch (24-bit rows usually are), a texture block's rows never are.

// The surface's pixels with the padding at the end of each row removed, bytes as they are.
std::vector<uint8_t> PackSurfaceRows(SDL_Surface* surface);

// A 32-bit surface rewritten into R, G, B, A byte order through its channel shifts; a surface
// without an alpha channel comes out opaque.
std::vector<uint8_t> RGBAFromSurface32(SDL_Surface* surface);

// A 24-bit surface rewritten into R, G, B byte order through its channel shifts: which byte
// holds red is the pixel format's to say (BMP files hold B, G, R; PNG files R, G, B).
std::vector<uint8_t> RGBFromSurface24(SDL_Surface* surface);

// A 24-bit surface in R, G, B order widened to RGBA, alpha given by the caller: a constant alpha, or 0 where
// the pixel is near the key colour (R in bits 0-7, G in 8-15, B in 16-23; squared distance
// below 1000) and 255 elsewhere.
std::vector<uint8_t> RGBAFromSurface24(SDL_Surface* surface, uint8_t alpha);
std::vector<uint8_t> RGBAFromSurface24ColorKey(SDL_Surface* surface, uint32_t key);
