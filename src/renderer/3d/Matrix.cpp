/*
 * Builds, multiplies and inverts 4x4 matrices held as flat float arrays, and applies them to
 * vectors. No state is kept between calls. Results computed from an input matrix are finished in a
 * local array and copied out last, so the output may be the same array as an input.
 * TransformVector reads the elements transposed, so a matrix from MatrixRotate would turn the
 * opposite way there.
 */
#include "renderer/3d/Matrix.h"

#include <cmath>
#include <cstring>

void MatrixIdentity(float m[16]) {
  static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  memcpy(m, identity, sizeof(identity));
}

void MatrixMultiply(const float a[16], float b[16]) {
  float product[16];
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      // Row of a times column of b. For two pure translations with x parts 2 (a) and 3 (b),
      // element 12 is 1 * 3 + 0 + 0 + 2 * 1 = 5.
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
      product[column * 4 + row] = sum;
    }
  }
  memcpy(b, product, sizeof(product));
}

void MatrixMultiplyVector(const float m[16], const float v[4], float out[4]) {
  float result[4];
  for (int row = 0; row < 4; ++row) {
    // v[3] scales the translation: 1 moves a point, 0 leaves a direction unmoved.
    result[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
  }
  memcpy(out, result, sizeof(result));
}

void InvertMatrix(const float source[16], float destination[16]) {
  const float* m = source;
  float inv[16];
  // Each entry is a signed 3x3 determinant, stored already transposed, so only the division by the
  // determinant remains.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

  // Expands along m[0] to m[3], reusing the cofactors above. A scale by 2 in x, y and z has inv[0]
  // = 4 and determinant 2 * 4 = 8, so inv[0] ends as 0.5.
  float determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  // Only an exact zero takes the fallback; a very small determinant is still divided by.
  if (determinant == 0) {
    MatrixIdentity(destination);
    return;
  }
  for (float& value : inv) value /= determinant;
  memcpy(destination, inv, sizeof(inv));
}

void MatrixRotate(float m[16], float x, float y, float z, float angle) {
  float length = std::sqrt(x * x + y * y + z * z);
  // A zero axis skips the division and stays zero, which leaves cos(angle) in m[0], m[5] and
  // m[10].
  if (length > 0) {
    x /= length;
    y /= length;
    z /= length;
  }
  float c = std::cos(angle);
  float s = std::sin(angle);
  float t = 1 - c;
  MatrixIdentity(m);
  // Axis-angle formula. A quarter turn about z has c = 0, s = 1, t = 1, giving m[1] = 1 and m[4] =
  // -1, so (1, 0, 0) goes to (0, 1, 0). The elements not set here keep their identity values.
  m[0] = x * x * t + c;
  m[1] = y * x * t + z * s;
  m[2] = x * z * t - y * s;
  m[4] = x * y * t - z * s;
  m[5] = y * y * t + c;
  m[6] = y * z * t + x * s;
  m[8] = x * z * t + y * s;
  m[9] = y * z * t - x * s;
  m[10] = z * z * t + c;
}

void TransformVector(float out[3], const float m[16], float x, float y, float z) {
  // The translation is taken from elements 3, 7 and 11; elements 12 to 15 are not read.
  float result[3] = {m[0] * x + m[1] * y + m[2] * z + m[3], m[4] * x + m[5] * y + m[6] * z + m[7],
                     m[8] * x + m[9] * y + m[10] * z + m[11]};
  memcpy(out, result, sizeof(result));
}
