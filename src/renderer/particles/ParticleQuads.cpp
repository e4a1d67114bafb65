/*
 * Finds the camera's axes in world space by carrying eye-space points back through the inverted
 * modelview matrix.
 */
#include "renderer/particles/ParticleQuads.h"

#include "renderer/3d/Matrix.h"

namespace {

constexpr float kAxisLength = 0.15f;

Vector3 Image(const float inverse[16], float x, float y) {
  const float eye[4] = {x, y, 0, 1};
  float world[4];
  MatrixMultiplyVector(inverse, eye, world);
  return {world[0], world[1], world[2]};
}

}  // namespace

void CameraAxes(const float modelview[16], Vector3& right, Vector3& up) {
  float inverse[16];
  InvertMatrix(modelview, inverse);
  // The images include the camera's position; subtracting that of the eye's origin leaves pure
  // directions.
  const Vector3 origin = Image(inverse, 0, 0);
  right = Image(inverse, kAxisLength, 0) - origin;
  up = Image(inverse, 0, kAxisLength) - origin;
}
