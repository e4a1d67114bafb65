#include "renderer/particles/Emission.h"

#include <algorithm>
#include <cmath>

#include "renderer/3d/Matrix.h"
#include "renderer/particles/ParticleRandom.h"

namespace Particle {

namespace {

void Translation(float m[16], float x, float y, float z) {
  MatrixIdentity(m);
  m[3] = x;
  m[7] = y;
  m[11] = z;
}

}  // namespace

void RotationToward(float m[16], float angle1, float angle2) {
  const float a1 = angle1 * kRadiansPerDegree, a2 = angle2 * kRadiansPerDegree;
  const float s = std::sin(a2);
  // Without a sine the axis is zero: no turn, or a half turn, about x, that takes z to -z.
  if (s == 0) {
    MatrixIdentity(m);
    if (std::cos(a2) < 0) m[5] = m[10] = -1;
    return;
  }
  // glRotatef's layout read row by row is the opposite turn, which takes z toward the direction.
  MatrixRotate(m, s * std::sin(a1), -s * std::cos(a1), 0, a2);
}

void RotateVector(float out[3], const float m[16], const float v[3]) {
  const float x = v[0], y = v[1], z = v[2];
  out[0] = m[0] * x + m[1] * y + m[2] * z;
  out[1] = m[4] * x + m[5] * y + m[6] * z;
  out[2] = m[8] * x + m[9] * y + m[10] * z;
}

cEmission_Rotation::cEmission_Rotation(float angle1, float angle2) { RotationToward(turn_, angle1, angle2); }

void cEmission_Rotation::GetTransform(float m[16]) const { std::copy_n(turn_, 16, m); }

void cEmission_Translation::GetTransform(float m[16]) const {
  const float y = RandomAround(average_, variance_);
  const float x = RandomAround(average_, variance_);
  const float z = RandomAround(average_, variance_);
  Translation(m, x, y, z);
}

void cEmission_Circle::GetTransform(float m[16]) const {
  const float d = RandomUnit() * radius_;
  const float q = RandomUnit() * kFullTurn;
  Translation(m, d * std::cos(q), d * std::sin(q), 0);
}

void cEmission_Sphere::GetTransform(float m[16]) const {
  const float d = RandomUnit() * radius_;
  const float q = RandomUnit() * kFullTurn;
  const float p = RandomUnit() * kHalfTurn;
  Translation(m, d * std::sin(p) * std::cos(q), d * std::sin(p) * std::sin(q), d * std::cos(p));
}

}  // namespace Particle
