#pragma once

#include "renderer/3d/Vector3.h"

// The squared distance of point from the line origin + t x direction; t is written out. A
// zero direction measures from the origin (t = 0).
float PointLineDistanceSq(const Vector3& direction, const Vector3& point, const Vector3& origin, float& t);

// Solves origin + t x direction = a + u (b - a) + v (c - a) by Cramer's rule. No hit when the
// ray runs parallel to the triangle's plane; otherwise t is written, and the triangle is hit
// when 0 <= u, 0 <= v and u + v <= 1. The sign of t is not tested: callers keep the nearest
// hit in front of them.
bool RayTriangleIntersect(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& direction,
                          const Vector3& origin, float& t);
