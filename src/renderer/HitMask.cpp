/*
 * Packs an image into one bit per pixel and answers point queries with the same row-by-row bit
 * numbering.
 */
#include "renderer/HitMask.h"

#include <cstring>

bool HitMask::IsHit(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  // With width 10, (3, 2) gives index 23: byte 2, bit 7.
  int64_t index = int64_t(x) + int64_t(y) * width;
  if (index / 8 >= byteCount) return false;
  return (bits[size_t(index / 8)] >> (index % 8)) & 1;
}

void BuildHitMask(int width, int height, HitMask& mask, const void* pixels) {
  mask.bits.clear();
  mask.width = width > 0 ? width : 0;
  mask.height = height > 0 ? height : 0;
  size_t count = size_t(mask.width) * size_t(mask.height);
  // Rounded up so that a partial last byte counts: 10 pixels take 2 bytes.
  mask.byteCount = static_cast<int32_t>((count + 7) / 8);
  mask.bits.assign(size_t(mask.byteCount), 0);
  const uint8_t* bytes = static_cast<const uint8_t*>(pixels);
  for (size_t i = 0; i < count; ++i) {
    uint32_t pixel;
    memcpy(&pixel, bytes + 4 * i, sizeof(pixel));
    if (pixel) mask.bits[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
  }
}
