/*
 * Prepares the zeroed pixel buffer that decoders fill and copies it, padding included, into a new
 * texture with its own image size.
 */
#include "loaders/PixelImage.h"

#include "renderer/Texture.h"

void PixelImage::Allocate(int bufferWidth, int bufferHeight) {
  width = bufferWidth;
  height = bufferHeight;
  pixels.assign(size_t(bufferWidth) * size_t(bufferHeight), 0);
}

Texture* PixelImage::Upload(GLint magFilter, bool buildHitMask) const {
  Texture* texture = new Texture;
  texture->LoadFromData(pixels.data(), width, height, 32, magFilter, buildHitMask);
  texture->SetImageSize(imageWidth, imageHeight);
  return texture;
}

int PowerOfTwoAtLeast(int size, int minimum) {
  // Doubling gives a power of two only if the minimum is one: size 65 from 64 gives 128.
  int power = minimum;
  while (power < size) power *= 2;
  return power;
}
