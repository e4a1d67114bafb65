#pragma once

#include <GL/gl.h>

#include "Config.h"
#include "SDLScreen.h"
#include "support/GLTestWindow.h"

// The program's own window (an SDLScreen, as start-up opens it, with its GL state) on the test
// display, over the test window whose probes and screenshots read it. Opened once per test
// program and kept, as the program keeps its window; each call sets the GL state and the size
// that start-up sets again, since the tests on the bare test window change them, and the fog's
// colour back to a fresh context's black: a client sets it when it is made, and the frames drawn
// without one must not show the last client's.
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
  if (window) {
    WIDTH = testsupport::GLTestWindow::kWidth;
    HEIGHT = testsupport::GLTestWindow::kHeight;
    pSDLScreen->InitGL();
    pSDLScreen->Resize(WIDTH, HEIGHT);
    const GLfloat black[4] = {0, 0, 0, 0};
    glFogfv(GL_FOG_COLOR, black);
  }
  return window;
}

#define QUARN_REQUIRE_PROGRAM_WINDOW(window)                  \
  testsupport::GLTestWindow* window = OpenProgramWindow();    \
  if (!window) GTEST_SKIP() << "no display for the program's window"
