#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/GLTestWindow.h"

// The pixel (RGBA, as GLTestWindow::Pixel reads it) within `tolerance` of the colour 0xRRGGBB in
// every channel.
inline testing::AssertionResult ColourNear(uint32_t pixel, uint32_t rgb, int tolerance) {
  const int channels[3][2] = {{testsupport::Red(pixel), int(rgb >> 16 & 0xFF)},
                              {testsupport::Green(pixel), int(rgb >> 8 & 0xFF)},
                              {testsupport::Blue(pixel), int(rgb & 0xFF)}};
  for (const auto& channel : channels) {
    if (std::abs(channel[0] - channel[1]) > tolerance) {
      char text[64];
      snprintf(text, sizeof text, "pixel %06x, expected %06x", unsigned(pixel >> 8), unsigned(rgb));
      return testing::AssertionFailure() << text;
    }
  }
  return testing::AssertionSuccess();
}
