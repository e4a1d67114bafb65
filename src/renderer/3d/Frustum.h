#pragma once

#include "renderer/3d/Vector3.h"

// The six planes of the view volume, in the order right, left, bottom, top, far, near; each
// (a, b, c, d) has a normal (a, b, c) of length 1, and a point p lies inside a plane when
// a p.x + b p.y + c p.z + d > 0. Renewed once per frame after the view is set up.
struct Frustum {
  enum Plane { Right, Left, Bottom, Top, Far, Near, PlaneCount };
  float planes[PlaneCount][4] = {};
};

extern Frustum pFrustum;

// Reads the projection and modelview matrices of the current GL context.
void UpdateFrustum();
// The planes of projection x modelview (both column-major).
void UpdateFrustum(const float projection[16], const float modelview[16]);

// The sphere moved by (dx, dy, 0) is visible unless it lies entirely outside one plane.
bool SphereInFrustum(const Sphere& sphere, float dx, float dy);

// 0 when the moved sphere lies outside one of the first five planes; otherwise the distance
// of its centre in front of the near plane plus its radius, so a result below 0 means that
// the sphere lies wholly behind the camera. The near plane never rejects.
float SphereFrustumDistance(const Sphere& sphere, float dx, float dy);
