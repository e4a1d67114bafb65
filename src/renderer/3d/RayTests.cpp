#include "renderer/3d/RayTests.h"

namespace {

// The determinant of the 3x3 matrix with the columns p, q, r.
float Determinant(const Vector3& p, const Vector3& q, const Vector3& r) { return Dot(p, Cross(q, r)); }

}  // namespace

float PointLineDistanceSq(const Vector3& direction, const Vector3& point, const Vector3& origin, float& t) {
  Vector3 toPoint = point - origin;
  float lengthSq = Dot(direction, direction);
  t = lengthSq > 0 ? Dot(toPoint, direction) / lengthSq : 0;
  Vector3 offset = toPoint - direction * t;
  return Dot(offset, offset);
}

bool RayTriangleIntersect(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& direction,
                          const Vector3& origin, float& t) {
  // The columns of the system [-direction, b - a, c - a] (t, u, v) = origin - a.
  Vector3 back = direction * -1.0f;
  Vector3 edgeB = b - a;
  Vector3 edgeC = c - a;
  Vector3 target = origin - a;
  float determinant = Determinant(back, edgeB, edgeC);
  if (determinant == 0) return false;
  t = Determinant(target, edgeB, edgeC) / determinant;
  float u = Determinant(back, target, edgeC) / determinant;
  float v = Determinant(back, edgeB, target) / determinant;
  return u >= 0 && v >= 0 && u <= 1 - v;
}
