/*
 * Checks the matrix helpers against hand-written results, against the renderer's own matrix
 * functions and against OpenGL. Matrices are 16 floats in OpenGL's column order, with the
 * translation in elements 12 to 14, and quaternions are x, y, z, w.
 */
#include "granny/GrannyMatrix.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "renderer/3d/Matrix.h"
#include "support/GLTestWindow.h"

namespace {

constexpr float kHalfPi = 1.57079632679f;

void ExpectNear(const float* actual, const float* expected, int n) {
  for (int i = 0; i < n; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "element " << i;
}

TEST(GrannyMatrix, AQuarterTurnAboutEachAxisWithATranslation) {
  // A quaternion holds the sine and cosine of half the angle; for 90 degrees both are the square
  // root of 0.5.
  const float s = std::sqrt(0.5f);
  const float translation[3] = {1, 2, 3};
  struct Case {
    float q[4];
    float matrix[16];
  };
  const Case cases[] = {
      {{s, 0, 0, s}, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 1, 2, 3, 1}},  // y goes to z
      {{0, s, 0, s}, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2, 3, 1}},  // z goes to x
      {{0, 0, s, s}, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},  // x goes to y
  };
  for (const Case& c : cases) {
    float m[16];
    QuaternionToMatrix(m, translation, c.q);
    ExpectNear(m, c.matrix, 16);
  }
}

TEST(GrannyMatrix, EulerAnglesTurnAboutXThenYThenZ) {
  // The second case turns Y by a quarter, where the X and Z axes fall together.
  const float angles[][3] = {{0.3f, -1.1f, 2.0f}, {kHalfPi, kHalfPi, 0}, {0, 0, -0.7f}, {2.5f, 0.1f, -3.0f}};
  for (const auto& a : angles) {
    float rx[16], ry[16], rz[16];
    MatrixRotate(rx, 1, 0, 0, a[0]);
    MatrixRotate(ry, 0, 1, 0, a[1]);
    MatrixRotate(rz, 0, 0, 1, a[2]);
    // Rz x Ry x Rx: applied to a point, X turns it first.
    MatrixMultiply(ry, rx);
    // MatrixMultiply leaves its product in the second argument, so rx gathers the whole rotation;
    // MultMatrix, used further down, writes to its first.
    MatrixMultiply(rz, rx);
    float q[4], m[16];
    const float none[3] = {0, 0, 0};
    EulerToQuaternion(q, a[0], a[1], a[2]);
    QuaternionToMatrix(m, none, q);
    ExpectNear(m, rx, 16);
  }
}

TEST(GrannyMatrix, TransformPointTranslatesAndLeavesAFourthComponentOfZero) {
  // The nines fill the bottom row and the point's fourth component is 5; neither may count. So x =
  // -1 * 2 + 10 = 8, whereas using the 5 would give 48.
  const float m[16] = {0, 1, 0, 9, -1, 0, 0, 9, 0, 0, 2, 9, 10, 20, 30, 9};
  const float point[4] = {1, 2, 3, 5};
  float out[4];
  TransformPoint(m, point, out);
  const float expected[4] = {8, 21, 36, 0};
  ExpectNear(out, expected, 4);
}

TEST(GrannyMatrix, ASingularMatrixInvertsToTheIdentityAndARegularOneToItsInverse) {
  // The second column is twice the first, so the determinant is 0.
  float singular[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 5, 5, 5, 5};
  InvertMatrixInPlace(singular);
  float identity[16];
  MatrixIdentity(identity);
  ExpectNear(singular, identity, 16);

  // Of unit length, as 4 * 0.25 = 1, so it describes a pure rotation.
  const float q[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  const float translation[3] = {4, -2, 7};
  float m[16], inverse[16];
  QuaternionToMatrix(m, translation, q);
  memcpy(inverse, m, sizeof(m));
  InvertMatrixInPlace(inverse);
  MultMatrix(m, inverse);
  ExpectNear(m, identity, 16);
}

TEST(GrannyMatrix, MultMatrixFormsTheProductOfGlMultMatrix) {
  QUARN_REQUIRE_GL(window);
  const float m[16] = {1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 0, 5, 6, 7, 1};
  // The order matters for these two: m x n starts with the column (0, 1, 3, 0), n x m with (-2, 1,
  // 0, 0).
  const float n[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 1, -1, 3, 1};
  glMatrixMode(GL_MODELVIEW);
  // The push and pop keep the modelview matrix as it was for other tests sharing the window.
  glPushMatrix();
  glLoadMatrixf(m);
  glMultMatrixf(n);
  float gl[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, gl);
  glPopMatrix();
  float product[16];
  memcpy(product, m, sizeof(m));
  MultMatrix(product, n);
  ExpectNear(product, gl, 16);
}

}  // namespace
