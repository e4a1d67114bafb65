#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Keeps one connection to the test display open for the rest of the test program. A server
// started without -noreset (as xvfb-run starts Xvfb) resets whenever its last client leaves, and
// a connection that comes while it resets fails with "Couldn't open X11 display": a test that
// closes its window and opens the next one must never leave the server without a client.
void HoldDisplay();

// A real SDL OpenGL window on the test display (Xvfb with Mesa's software renderer), opened
// once per test program and reused by every GL test in it. GL tests skip themselves when no
// display is there, so a unit-test run without Xvfb still reports them.
class GLTestWindow {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  // The shared window, or null when it cannot be opened.
  static GLTestWindow* Get();

  // Resets the projection to pixels (origin at the bottom left), clears to the colour given.
  void Begin2D(float r = 0, float g = 0, float b = 0);
  // Reads the RGBA pixel at x, y (OpenGL's bottom-left origin) of the back buffer.
  uint32_t Pixel(int x, int y) const;
  // Saves the back buffer as a PNG under the build folder, for a person to look at.
  bool SaveScreenshot(const std::string& name) const;

 private:
  GLTestWindow() = default;
};

uint8_t Red(uint32_t rgba);
uint8_t Green(uint32_t rgba);
uint8_t Blue(uint32_t rgba);
uint8_t Alpha(uint32_t rgba);

}  // namespace testsupport

#define QUARN_REQUIRE_GL(window)                                          \
  testsupport::GLTestWindow* window = testsupport::GLTestWindow::Get();   \
  if (!window) GTEST_SKIP() << "no display for an OpenGL window"
