/*
 * Moves one particle by small time steps and, while it shows, appends its four corners to a list
 * that other particles share.
 */
#include "renderer/particles/Particle.h"

#include <cmath>

namespace Particle {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void cParticle::Update(float dt) {
  if (life > 0 && life < lifetime) {
    // The step uses the velocity from before this update; acceleration reaches the position one
    // update later.
    position = position + velocity * dt;
    velocity = velocity + acceleration * dt;
  }
  life -= dt;
}

void cParticle::Render(const Vector3& rightAxis, const Vector3& upAxis, const Vector3& origin,
                       std::vector<ParticleVertex>& quads) const {
  // Negated so that a NaN life is turned away too.
  if (!(life >= 0 && life <= lifetime)) return;
  // A life and lifetime of 0 give 0 / 0, a NaN that the check below drops.
  const float fraction = life / lifetime;
  const float alpha = fraction * fraction;
  const Vector3 across = rightAxis * size, along = upAxis * size;
  const Vector3 c0 = origin + position - (across + along) * 0.5f;
  const Vector3 c1 = c0 + across, c2 = c1 + along, c3 = c0 + along;
  if (!std::isfinite(alpha) || !Finite(c0) || !Finite(c1) || !Finite(c2) || !Finite(c3)) return;
  auto corner = [&](const Vector3& at, float s, float t) {
    quads.push_back({s, t, 1, 1, 1, alpha, at.x, at.y, at.z});
  };
  corner(c0, left, top);
  corner(c1, right, top);
  corner(c2, right, bottom);
  corner(c3, left, bottom);
}

}  // namespace Particle
