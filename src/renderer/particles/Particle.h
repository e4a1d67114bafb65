#pragma once

#include <vector>

#include "renderer/3d/Vector3.h"
#include "renderer/particles/ParticleQuads.h"

namespace Particle {

// One particle of a running effect. It waits unseen and still while its life exceeds its
// lifetime (its appear time), then moves and fades out until its life runs out.
class cParticle {
 public:
  cParticle(float lifetime, float life, const Vector3& position) : position(position), lifetime(lifetime), life(life) {}
  virtual ~cParticle() = default;

  // dt seconds: moves while the particle shows, and counts its life down in any case.
  virtual void Update(float dt);
  // Adds the particle's quad, facing the camera, at origin + position while its life lies in
  // 0..lifetime; white, with the alpha (life / lifetime)^2. A quad that would hold a number
  // that is not finite is left out.
  virtual void Render(const Vector3& right, const Vector3& up, const Vector3& origin,
                      std::vector<ParticleVertex>& quads) const;
  virtual void AddVelocity(float x, float y, float z) { velocity = velocity + Vector3{x, y, z}; }
  virtual void SetAcceleration(float x, float y, float z) { acceleration = {x, y, z}; }

  // Relative to the effect's position, in cells and drawn heights.
  Vector3 position, velocity, acceleration;
  float lifetime;  // seconds
  float left = 0, top = 0, right = 1, bottom = 1;  // the texture rectangle
  float life;  // seconds left, counting down from lifetime + the appear time
  float size = 0;
  bool fade = true;
};

}  // namespace Particle
