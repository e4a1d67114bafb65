#pragma once

#include <cstdint>
#include <vector>

// One bit per pixel of a texture, set where the pixel is not fully transparent (its 32-bit
// value is not 0). Pixel (x, y) is bit i % 8 (least significant first) of byte i / 8 for
// i = x + y * width. The GUI hit-tests images pixel by pixel through it.
struct HitMask {
  std::vector<uint8_t> bits;
  int32_t width = 0;
  int32_t height = 0;
  int32_t byteCount = 0;

  // A point outside the mask, or whose byte lies beyond it, is not hit.
  bool IsHit(int x, int y) const;
};

// Fills the mask from width x height 32-bit pixels, replacing its old bits.
void BuildHitMask(int width, int height, HitMask& mask, const void* pixels);
