#pragma once

#include <cmath>
#include <cstring>

// The projection the renderer sets up with gluPerspective, built by hand so that the maths
// tests need no GL context.
inline void PerspectiveMatrix(float out[16], float fovYDegrees, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovYDegrees * 3.14159265f / 360.0f);
  memset(out, 0, 16 * sizeof(float));
  out[0] = f / aspect;
  out[5] = f;
  out[10] = (zFar + zNear) / (zNear - zFar);
  out[11] = -1;
  out[14] = 2 * zFar * zNear / (zNear - zFar);
}
