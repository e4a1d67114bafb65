/*
 * Draws the random values a new particle starts from, each call taking fresh numbers from the
 * shared random sequence.
 */
#include "renderer/particles/ParticleDefinition.h"

#include <cmath>

#include "renderer/3d/Matrix.h"
#include "renderer/particles/ParticleRandom.h"

float cRandomRange::Draw() const { return Particle::RandomAround(average, variance); }

void cParticleMotion::Draw(float out[3]) const {
  // The draws run q, p, then the amount, which is drawn only when angle2 is not 0; another order
  // would change seeded runs.
  const float q = Particle::RandomUnit() * Particle::kFullTurn;
  const float p = Particle::RandomUnit() * coneAngle * Particle::kRadiansPerDegree;
  const float direction[3] = {std::sin(p) * std::cos(q), std::sin(p) * std::sin(q), std::cos(p)};
  if (angle2 == 0) {
    for (int i = 0; i < 3; ++i) out[i] = direction[i];
    return;
  }
  float turn[16];
  Particle::RotationToward(turn, angle1, angle2);
  Particle::RotateVector(out, turn, direction);
  const float length = amount.Draw();
  for (int i = 0; i < 3; ++i) out[i] *= length;
}

void cParticleDefinition::GetTransform(float m[16]) const {
  MatrixIdentity(m);
  // The product applies the last emission first: a rotation listed before a translation turns its
  // offset, one listed after it does not.
  for (const auto& emission : emissions) {
    float step[16];
    emission->GetTransform(step);
    // MatrixMultiply forms products of column-major matrices; on these row-read ones
    // MatrixMultiply(step, m) leaves m x step in m.
    MatrixMultiply(step, m);
  }
}
