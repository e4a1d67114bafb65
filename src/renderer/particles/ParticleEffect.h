#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/TextureRef.h"
#include "renderer/3d/Vector3.h"
#include "renderer/particles/EffectDefinition.h"
#include "renderer/particles/Particle.h"

// One running effect: it emits bursts of particles at its position as its definition says
// until it is stopped (or, when moving, reaches its target), and moves them on every update.
class cParticleEffect {
 public:
  // Textures narrower or lower than this count as this wide or high for the particle types.
  static constexpr int kSmallestTextureSize = 32;
  // A moving effect's step toward its target in each coordinate, per update.
  static constexpr float kMovingStep = 0.5f;

  // Starts at `now`; the first burst comes `time` milliseconds later.
  cParticleEffect(std::shared_ptr<const cEffectDefinition> definition, TextureRef texture, uint32_t now,
                  const Vector3& position);

  // From now on the effect heads for the target and stops emitting once it is there.
  void SetTarget(const Vector3& target);
  void SetPosition(const Vector3& position) { position_ = position; }
  // No more bursts; the particles live on until they die.
  void Stop() { active_ = false; }

  // The time since the last update (0.001 to 1 s), then the step toward the target, the
  // particles' moves and deaths, and a burst when one is due.
  void Update(uint32_t now);
  // The quads of the particles that show, at the effect's position minus `origin`.
  void BuildQuads(const Vector3& right, const Vector3& up, const Vector3& origin,
                  std::vector<ParticleVertex>& quads) const;

  bool IsActive() const { return active_; }
  // Stopped, with no particle left: nothing more will show.
  bool IsFinished() const { return !active_ && particles_.empty(); }
  const std::vector<Particle::cParticle>& Particles() const { return particles_; }
  const Texture* GetTexture() const { return texture_.Get(); }
  const Vector3& Position() const { return position_; }
  int TextureWidth() const { return textureWidth_; }
  int TextureHeight() const { return textureHeight_; }

 private:
  void Move();
  void Burst();
  void Emit(const cParticleDefinition& definition);

  std::vector<Particle::cParticle> particles_;
  TextureRef texture_;
  bool active_ = true;
  uint32_t nextBurst_;
  uint32_t lastUpdate_;
  std::shared_ptr<const cEffectDefinition> definition_;
  Vector3 position_;
  int textureWidth_, textureHeight_;
  bool moving_ = false;
  Vector3 target_;
};
