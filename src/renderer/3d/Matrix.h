#pragma once

// 4x4 matrices are 16 floats in OpenGL's column-major order: element column x 4 + row, so
// elements 12, 13 and 14 hold the translation.

void MatrixIdentity(float m[16]);

// b becomes a x b (the product OpenGL forms when a is on the stack and b is multiplied on).
void MatrixMultiply(const float a[16], float b[16]);

// out = m x v for a four-component column vector v.
void MatrixMultiplyVector(const float m[16], const float v[4], float out[4]);

// The inverse by cofactors; a singular source gives the identity. Source and destination
// may be the same matrix.
void InvertMatrix(const float source[16], float destination[16]);

// m becomes the rotation by angle (radians) about the axis (x, y, z), laid out as OpenGL's
// glRotatef builds it, with no translation. The axis is normalised when it is not zero.
void MatrixRotate(float m[16], float x, float y, float z, float angle);

// Reads m row by row, the opposite of the column-major rule above: out = (m0 x + m1 y + m2 z
// + m3, m4 x + m5 y + m6 z + m7, m8 x + m9 y + m10 z + m11). The particle emissions build
// their matrices for this reading.
void TransformVector(float out[3], const float m[16], float x, float y, float z);
