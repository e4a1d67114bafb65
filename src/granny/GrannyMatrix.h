#pragma once

// The matrix and quaternion helpers of the character models, besides the OpenGL matrix stack.
// Matrices are 16 floats in OpenGL's column-major order (elements 12 to 14 the translation),
// quaternions {x, y, z, w}.

// m becomes its inverse; a singular m becomes the identity.
void InvertMatrixInPlace(float m[16]);

// m becomes m x n, the product glMultMatrixf(n) forms on m.
void MultMatrix(float m[16], const float n[16]);

// out = m applied to the point (x, y, z) of point, with a fourth component 0.
void TransformPoint(const float m[16], const float point[4], float out[4]);

// The rotation q followed by the translation, as one matrix.
void QuaternionToMatrix(float out[16], const float translation[3], const float q[4]);

// The rotation by ax about X, then ay about Y, then az about Z (radians).
void EulerToQuaternion(float out[4], float ax, float ay, float az);
