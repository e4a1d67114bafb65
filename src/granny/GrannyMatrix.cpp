/*
 * Small matrix and quaternion helpers that work on plain float arrays. Results are built in local
 * copies where an input is still needed, so an output may share storage with an input.
 */
#include "granny/GrannyMatrix.h"

#include <cmath>
#include <cstring>

#include "renderer/3d/Matrix.h"

void InvertMatrixInPlace(float m[16]) { InvertMatrix(m, m); }

void MultMatrix(float m[16], const float n[16]) {
  // MatrixMultiply leaves its result in the second argument, so n is copied first; it stays
  // unchanged, and m and n may be the same matrix.
  float product[16];
  memcpy(product, n, sizeof(product));
  MatrixMultiply(m, product);
  memcpy(m, product, sizeof(product));
}

void TransformPoint(const float m[16], const float point[4], float out[4]) {
  // The fourth component of the input is ignored: 1 makes the translation count.
  const float homogeneous[4] = {point[0], point[1], point[2], 1};
  MatrixMultiplyVector(m, homogeneous, out);
  out[3] = 0;
}

// q must have unit length, or the matrix also scales. With z = w = 0.7071 the first column becomes
// (0, 1, 0), a quarter turn that takes X to Y.
void QuaternionToMatrix(float out[16], const float translation[3], const float q[4]) {
  float x = q[0], y = q[1], z = q[2], w = q[3];
  const float matrix[16] = {
      1 - 2 * y * y - 2 * z * z, 2 * x * y + 2 * z * w,     2 * x * z - 2 * y * w,     0,
      2 * x * y - 2 * z * w,     1 - 2 * x * x - 2 * z * z, 2 * y * z + 2 * x * w,     0,
      2 * x * z + 2 * y * w,     2 * y * z - 2 * x * w,     1 - 2 * x * x - 2 * y * y, 0,
      translation[0],            translation[1],            translation[2],            1,
  };
  memcpy(out, matrix, sizeof(matrix));
}

// Half angles go in: ax = pi alone gives sx = 1 and cx = 0, hence {1, 0, 0, 0}.
void EulerToQuaternion(float out[4], float ax, float ay, float az) {
  float sx = std::sin(ax / 2), cx = std::cos(ax / 2);
  float sy = std::sin(ay / 2), cy = std::cos(ay / 2);
  float sz = std::sin(az / 2), cz = std::cos(az / 2);
  out[0] = sx * cy * cz - cx * sy * sz;
  out[1] = cx * sy * cz + sx * cy * sz;
  out[2] = cx * cy * sz - sx * sy * cz;
  out[3] = cx * cy * cz + sx * sy * sz;
}
