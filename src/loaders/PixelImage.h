#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class Texture;

// A decoded game image before it goes to OpenGL: RGBA words (Color16.h), row after row. The
// buffer may be larger than the image in it (padded to a power of two); the image size is what
// the GUI draws and hit-tests.
struct PixelImage {
  int width = 0;
  int height = 0;
  int imageWidth = 0;
  int imageHeight = 0;
  std::vector<uint32_t> pixels;

  // A transparent buffer of width x height; the image size is left to the decoder.
  void Allocate(int bufferWidth, int bufferHeight);
  uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }

  // A new texture (owned by the caller) with the buffer uploaded and the image size set.
  Texture* Upload(GLint magFilter, bool buildHitMask) const;
};

// The smallest power of two at least `size`, starting from `minimum`.
int PowerOfTwoAtLeast(int size, int minimum);
