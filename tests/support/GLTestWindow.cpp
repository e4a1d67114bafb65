/*
 * Opens one SDL window with an OpenGL context for the whole test program and reads back what was
 * drawn in it. Begin2D prepares a frame, the test draws, and Pixel or SaveScreenshot then reads
 * the back buffer, so both must come before a buffer swap.
 */
#include "support/GLTestWindow.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "support/Screenshot.h"

namespace testsupport {

void HoldDisplay() {
  // Opened once and never closed: the connection ends with the program.
  static Display* held = getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
  (void)held;
}

GLTestWindow* GLTestWindow::Get() {
  // The initializer runs once, so a failed opening is remembered as null and not tried again.
  static GLTestWindow* window = [] () -> GLTestWindow* {
    if (!getenv("DISPLAY")) return nullptr;
    // The extra connection must exist before SDL opens its own.
    HoldDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    if (!SDL_SetVideoMode(kWidth, kHeight, 0, SDL_OPENGL)) return nullptr;
    return new GLTestWindow();
  }();
  return window;
}

void GLTestWindow::Begin2D(float r, float g, float b) {
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit is one pixel, with y growing upwards as in glReadPixels.
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

uint32_t GLTestWindow::Pixel(int x, int y) const {
  uint8_t rgba[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Red goes in the top byte and alpha in the lowest: opaque red reads as 0xFF0000FF.
  return (uint32_t(rgba[0]) << 24) | (uint32_t(rgba[1]) << 16) | (uint32_t(rgba[2]) << 8) | rgba[3];
}

bool GLTestWindow::SaveScreenshot(const std::string& name) const {
  std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // A negative row stride writes GL's bottom-up rows as the image's top-down ones.
  return testsupport::SaveScreenshot(name, kWidth, kHeight, pixels.data(), -kWidth * 3);
}

uint8_t Red(uint32_t rgba) { return uint8_t(rgba >> 24); }
uint8_t Green(uint32_t rgba) { return uint8_t(rgba >> 16); }
uint8_t Blue(uint32_t rgba) { return uint8_t(rgba >> 8); }
uint8_t Alpha(uint32_t rgba) { return uint8_t(rgba); }

}  // namespace testsupport
