#pragma once

// The view of the GL tests that draw character models: the plane z = 0 from x -2 to 2 and y -1
// to 3 fills the test window, over a blue background, with the client arrays the models draw
// from enabled.

#include <GL/gl.h>

#include "support/GLTestWindow.h"

namespace grannytest {

inline constexpr GLenum kModelArrays[] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY};

inline void BeginModelView(testsupport::GLTestWindow& window) {
  window.Begin2D(0, 0, 1);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-2, 2, -1, 3, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_CULL_FACE);
  for (GLenum array : kModelArrays) glEnableClientState(array);
}

inline void EndModelView() {
  for (GLenum array : kModelArrays) glDisableClientState(array);
  glDisable(GL_CULL_FACE);
}

// The pixel at a point of the plane.
inline uint32_t PixelAt(const testsupport::GLTestWindow& window, float x, float y) {
  return window.Pixel(int((x + 2) * 160), int((y + 1) * 120));
}

}  // namespace grannytest
