#pragma once

#include <cmath>

// A point or direction of the 3D world: cells in x and y, heights already scaled by 0.1 in z
// unless a caller says otherwise.
struct Vector3 {
  float x = 0, y = 0, z = 0;
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vector3& a) { return std::sqrt(Dot(a, a)); }

// The vector scaled to length 1; a zero vector stays zero.
inline Vector3 Normalise(const Vector3& a) {
  float length = Length(a);
  return length > 0 ? a * (1.0f / length) : a;
}

// The unit normal of the triangle a, b, c: (c - b) x (b - a), so a counter-clockwise
// triangle seen from above has a normal pointing up.
inline Vector3 CalcNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
  return Normalise(Cross(c - b, b - a));
}

// A bounding sphere: centre and radius.
struct Sphere {
  float x = 0, y = 0, z = 0, radius = 0;
};
