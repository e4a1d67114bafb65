#include "loaders/Color16.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
  uint16_t color;
  uint32_t transparentZero;  // gumps, static art, hues, fonts
  uint32_t opaque;           // land art, ground textures
};

// Words are R | G << 8 | B << 16 | A << 24.
const ColorCase kCases[] = {
    {0x7FFF, 0xFFF8F8F8, 0xFFF8F8F8},  // (248, 248, 248, 255)
    {0x0001, 0xFF080000, 0xFF080000},  // (0, 0, 8, 255)
    {0x0000, 0x00000000, 0xFF000000},  // a hole in a gump, black in a ground texture
    {0x8000, 0xFF000000, 0xFF000000},  // bit 15 alone: opaque black
    {0x7C00, 0xFF0000F8, 0xFF0000F8},  // pure red
    {0x03E0, 0xFF00F800, 0xFF00F800},  // pure green
    {0x4210, 0xFF808080, 0xFF808080},  // each channel 16 -> 128, low bits stay 0
};

TEST(Color16, WidensEachChannelByThreeBits) {
  for (const ColorCase& c : kCases) {
    EXPECT_EQ(Color16To32(c.color), c.transparentZero) << std::hex << c.color;
    EXPECT_EQ(Color16To32Opaque(c.color), c.opaque) << std::hex << c.color;
  }
}

}  // namespace
