/*
 * Derives the six clip planes from the projection and modelview matrices and tests bounding
 * spheres against them. UpdateFrustum fills the shared pFrustum and the two sphere tests only read
 * it, so it has to run for the current view first.
 */
#include "renderer/3d/Frustum.h"

#include "renderer/3d/Matrix.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

namespace {

float PlaneDistance(const float plane[4], float x, float y, float z) {
  return plane[0] * x + plane[1] * y + plane[2] * z + plane[3];
}

}  // namespace

void UpdateFrustum() {
  float projection[16];
  float modelview[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  UpdateFrustum(projection, modelview);
}

void UpdateFrustum(const float projection[16], const float modelview[16]) {
  float clip[16];
  // MatrixMultiply leaves the product in its second argument, so it works on a copy and the
  // caller's modelview stays intact.
  memcpy(clip, modelview, sizeof(clip));
  MatrixMultiply(projection, clip);

  // Row r (0-based) of the mathematical matrix is clip[r], clip[r + 4], clip[r + 8], clip[r + 12].
  // Each plane is row 4 plus or minus row 1, 2 or 3.
  static const struct {
    int row;
    float sign;
  } kPlanes[Frustum::PlaneCount] = {{0, -1}, {0, 1}, {1, 1}, {1, -1}, {2, -1}, {2, 1}};
  for (int p = 0; p < Frustum::PlaneCount; ++p) {
    float* plane = pFrustum.planes[p];
    for (int column = 0; column < 4; ++column) {
      plane[column] = clip[column * 4 + 3] + kPlanes[p].sign * clip[column * 4 + kPlanes[p].row];
    }
    // Dividing all four terms by the normal's length makes PlaneDistance a true distance,
    // comparable with a sphere's radius. A normal of length 0 is left alone to avoid dividing by
    // zero.
    float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    if (length > 0) {
      for (int i = 0; i < 4; ++i) plane[i] /= length;
    }
  }
}

bool SphereInFrustum(const Sphere& sphere, float dx, float dy) {
  for (const float* plane : pFrustum.planes) {
    if (PlaneDistance(plane, sphere.x + dx, sphere.y + dy, sphere.z) <= -sphere.radius) return false;
  }
  return true;
}

float SphereFrustumDistance(const Sphere& sphere, float dx, float dy) {
  for (int p = 0; p < Frustum::Near; ++p) {
    if (PlaneDistance(pFrustum.planes[p], sphere.x + dx, sphere.y + dy, sphere.z) <= -sphere.radius) return 0;
  }
  return PlaneDistance(pFrustum.planes[Frustum::Near], sphere.x + dx, sphere.y + dy, sphere.z) + sphere.radius;
}
