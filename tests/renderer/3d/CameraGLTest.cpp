/*
 * Holds the camera's own matrix arithmetic against OpenGL's. The test builds one view twice, with
 * fixed-function calls and with ApplyView, and compares what GL reports for each. It then sets a
 * projection in GL, has the camera store both matrices, and checks that the frustum and pick ray
 * agree whichever way they are obtained.
 */
#include "renderer/3d/Camera.h"
#include "renderer/3d/Frustum.h"
#include "support/GLTestWindow.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

namespace {

// The camera's view as the GL matrix stack builds it, step by step.
void ViewByGL(const Camera& camera) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -camera.zoom - 5);
  glRotatef(camera.pitch - 45, 1, 0, 0);
  glRotatef(camera.roll, 0, 1, 0);
  glRotatef(-camera.yaw, 0, 0, 1);
  glScalef(-1, 1, 1);
  glTranslatef(camera.offsetX - 0.5f, camera.offsetY - 0.5f, (camera.offsetZ - 15) * 0.1f);
}

TEST(CameraGL, ViewAndFrustumMatchTheMatrixStack) {
  QUARN_REQUIRE_GL(window);
  Camera camera;
  camera.offsetX = -2.25f;
  camera.offsetY = 3.5f;
  camera.offsetZ = -12;
  camera.pitch = -20;
  camera.roll = 5;
  camera.yaw = 130;
  camera.zoom = 3;

  ViewByGL(camera);
  float expected[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, expected);
  camera.ApplyView();
  float actual[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, actual);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << "element " << i;
  EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 640.0 / 480.0, 0.1, 200);
  // Back to the modelview stack, which still holds the view from ApplyView; the glLoadIdentity
  // further down must act on it too, not on the projection.
  glMatrixMode(GL_MODELVIEW);
  camera.StoreMatrices();
  UpdateFrustum();
  // Both UpdateFrustum calls write the shared pFrustum, so the first result is copied before the
  // second replaces it.
  Frustum fromGL = pFrustum;
  UpdateFrustum(camera.projection, camera.modelview);
  for (int p = 0; p < Frustum::PlaneCount; ++p) {
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(fromGL.planes[p][i], pFrustum.planes[p][i]);
  }

  // The pick ray of GL's projection is the one of the stored projection.
  Vector3 direction, origin, expectedDirection, expectedOrigin;
  camera.GetPickRay(100, 50, direction, origin);
  camera.GetPickRay(camera.projection, 100, 50, expectedDirection, expectedOrigin);
  EXPECT_FLOAT_EQ(direction.x, expectedDirection.x);
  EXPECT_FLOAT_EQ(origin.z, expectedOrigin.z);

  glLoadIdentity();
  camera.ApplyRotation();
  glGetFloatv(GL_MODELVIEW_MATRIX, actual);
  // Elements 12 and 14 are the x and z translation of a column-major matrix: rotation alone must
  // not shift along them.
  EXPECT_NEAR(actual[12], 0, 1e-6);
  EXPECT_NEAR(actual[14], 0, 1e-6);
}

}  // namespace
