#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "Config.h"
#include "SDLScreen.h"
#include "support/GLTestWindow.h"

// The program's own window (an SDLScreen, as start-up opens it, with its GL state) on the test
// display, over the test window whose probes and screenshots read it. Opened once per test
// program and kept, as the program keeps its window.
inline testsupport::GLTestWindow* OpenProgramWindow() {
  static testsupport::GLTestWindow* window = [] () -> testsupport::GLTestWindow* {
    testsupport::GLTestWindow* test = testsupport::GLTestWindow::Get();
    if (!test) return nullptr;
    WIDTH = testsupport::GLTestWindow::kWidth;
    HEIGHT = testsupport::GLTestWindow::kHeight;
    BPP = 24;
    pSDLScreen = new SDLScreen();
    return pSDLScreen->IsReady() ? test : nullptr;
  }();
  return window;
}

#define QUARN_REQUIRE_PROGRAM_WINDOW(window)                  \
  testsupport::GLTestWindow* window = OpenProgramWindow();    \
  if (!window) GTEST_SKIP() << "no display for the program's window"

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
