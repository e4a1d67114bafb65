/*
 * Builds hit masks from small arrays of 32-bit pixels and checks both the packed bits and the
 * answers by coordinate, including coordinates outside the image.
 */
#include "renderer/HitMask.h"

#include <gtest/gtest.h>

namespace {

TEST(HitMask, PacksEightPixelsPerByteLeastSignificantBitFirst) {
  // 3 x 3, only (0,0) and (2,2) are not transparent: pixel indices 0 and 8.
  uint32_t pixels[9] = {0xFF0000FF, 0, 0, 0, 0, 0, 0, 0, 0x01000000};
  HitMask mask;
  BuildHitMask(3, 3, mask, pixels);
  // Nine pixels need a second byte: (2, 2) has index 2 * 3 + 2 = 8, which is bit 0 of byte 1.
  ASSERT_EQ(mask.byteCount, 2);
  EXPECT_EQ(mask.bits, (std::vector<uint8_t>{0x01, 0x01}));
  EXPECT_TRUE(mask.IsHit(0, 0));
  EXPECT_TRUE(mask.IsHit(2, 2));
  EXPECT_FALSE(mask.IsHit(1, 0));
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 3}, {0, -1}}) EXPECT_FALSE(mask.IsHit(x, y)) << x << "," << y;
}

TEST(HitMask, RebuildReplacesTheOldBits) {
  uint32_t full[16];
  for (uint32_t& p : full) p = 0xFFFFFFFF;
  HitMask mask;
  BuildHitMask(4, 4, mask, full);
  EXPECT_EQ(mask.bits, (std::vector<uint8_t>{0xFF, 0xFF}));
  // A single transparent pixel after sixteen set ones, so any byte or bit left over would show.
  uint32_t one[1] = {0};
  BuildHitMask(1, 1, mask, one);
  EXPECT_EQ(mask.byteCount, 1);
  EXPECT_EQ(mask.bits, (std::vector<uint8_t>{0x00}));
  EXPECT_FALSE(mask.IsHit(0, 0));
}

}  // namespace
