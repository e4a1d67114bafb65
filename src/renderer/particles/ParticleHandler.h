#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "renderer/particles/ParticleEffect.h"
#include "renderer/particles/ParticleQuads.h"

struct cStaticModelEffect;

// The running particle effects by id. Models of world items, characters and the server's
// effect packets start them; their owners move and stop them by id. An effect that has
// stopped and whose particles have all died is dropped, so an id may name nothing any more.
class cParticleHandler {
 public:
  using Effects = std::map<uint32_t, std::unique_ptr<cParticleEffect>>;

  cParticleHandler() = default;
  cParticleHandler(const cParticleHandler&) = delete;
  cParticleHandler& operator=(const cParticleHandler&) = delete;

  // Each start takes the next id, also when the definition is missing (then nothing runs).
  // The model's effect by its name, at its offset from (x, y, z).
  uint32_t AddEffect(const cStaticModelEffect& effect, float x, float y, float z);
  // The first definition in name order with the server's effect id.
  uint32_t AddEffectById(int32_t effectId, float x, float y, float z);
  // The same, heading for the target, where it stops emitting.
  uint32_t AddMovingEffect(int32_t effectId, float x, float y, float z, float targetX, float targetY, float targetZ);

  // Moves the effect of the id, when it still runs.
  void MoveEffect(uint32_t id, float x, float y, float z);
  // An owner lets go of its effect: writes "[Removing Effect id]" and ends its bursts, when
  // it still runs; its particles live on until they die.
  void StopEffect(uint32_t id);

  // Every effect advanced to now; finished ones are dropped.
  void Update();
  // Draws every effect's particles as camera-facing quads, blended, without writing depth.
  void Render();
  // Drops every effect; ids start again at 1.
  void Clear();

  // The quads of Render for the modelview matrix, relative to the camera's block.
  void BuildQuads(const float modelview[16], int blockX, int blockY, ParticleQuads& quads) const;
  const Effects& GetEffects() const { return effects_; }
  cParticleEffect* GetEffect(uint32_t id) const;

 private:
  void Start(uint32_t id, std::shared_ptr<const cEffectDefinition> definition, const Vector3& position);

  uint32_t idCounter_ = 0;
  Effects effects_;
  ParticleQuads quads_;  // kept for its memory
};

extern cParticleHandler pParticleHandler;
