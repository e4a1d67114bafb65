/*
 * Owns the running effects and gives each start a new id, through which callers reach the effect
 * later. Starting looks up a definition and its texture in the loader; Update advances the effects
 * and drops the finished ones; BuildQuads gathers what shows into one vertex list with a batch per
 * visible effect.
 */
#include "renderer/particles/ParticleHandler.h"

#include <cstdio>

#include "Logger.h"
#include "Ticks.h"
#include "loaders/StaticModels.h"
#include "renderer/particles/ParticleLoader.h"

uint32_t cParticleHandler::AddEffect(const cStaticModelEffect& effect, float x, float y, float z) {
  const uint32_t id = ++idCounter_;
  printf("[Adding Effect \"%s\" (%d)]", effect.name.c_str(), int(id));
  std::shared_ptr<const cEffectDefinition> definition = pParticleLoader.GetEffect(effect.name);
  if (!definition) {
    pLog.Write("Warning: Effect not found: %s", effect.name.c_str());
    return id;
  }
  Start(id, std::move(definition), {effect.x + x, effect.y + y, effect.z + z});
  return id;
}

uint32_t cParticleHandler::AddEffectById(int32_t effectId, float x, float y, float z) {
  const uint32_t id = ++idCounter_;
  std::shared_ptr<const cEffectDefinition> definition = pParticleLoader.GetEffectById(effectId);
  if (!definition) {
    printf("Warning: Effect not found: %d\n", effectId);
    return id;
  }
  Start(id, std::move(definition), {x, y, z});
  return id;
}

uint32_t cParticleHandler::AddMovingEffect(int32_t effectId, float x, float y, float z, float targetX,
                                           float targetY, float targetZ) {
  const uint32_t id = AddEffectById(effectId, x, y, z);
  // Null when the definition was missing; the id is returned all the same.
  if (cParticleEffect* effect = GetEffect(id)) effect->SetTarget({targetX, targetY, targetZ});
  return id;
}

void cParticleHandler::Start(uint32_t id, std::shared_ptr<const cEffectDefinition> definition,
                             const Vector3& position) {
  // The texture name is read here, before the definition is moved into the effect below.
  TextureRef texture = pParticleLoader.texture_manager().GetTexture(definition->texture);
  effects_[id] = std::make_unique<cParticleEffect>(std::move(definition), std::move(texture), GetTicks(), position);
}

void cParticleHandler::MoveEffect(uint32_t id, float x, float y, float z) {
  if (cParticleEffect* effect = GetEffect(id)) effect->SetPosition({x, y, z});
}

void cParticleHandler::StopEffect(uint32_t id) {
  printf("[Removing Effect %d]\n", int(id));
  if (cParticleEffect* effect = GetEffect(id)) effect->Stop();
}

void cParticleHandler::Update() {
  // Read once, so that all effects advance to the same moment.
  const uint32_t now = GetTicks();
  for (auto entry = effects_.begin(); entry != effects_.end();) {
    entry->second->Update(now);
    // Erasing invalidates the entry's iterator, so the loop goes on from the one erase returns.
    entry = entry->second->IsFinished() ? effects_.erase(entry) : std::next(entry);
  }
}

void cParticleHandler::Clear() {
  effects_.clear();
  // Ids handed out before a Clear can come to name new effects, so owners must let go of them.
  idCounter_ = 0;
}

void cParticleHandler::BuildQuads(const float modelview[16], int blockX, int blockY, ParticleQuads& quads) const {
  quads.vertices.clear();
  quads.batches.clear();
  Vector3 right, up;
  CameraAxes(modelview, right, up);
  // Blocks are 8 units wide: with blockX 3, an effect at x 25 is drawn at x 1. Smaller numbers
  // keep more float precision.
  const Vector3 origin{8.0f * float(blockX), 8.0f * float(blockY), 0};
  for (const auto& entry : effects_) {
    const cParticleEffect& effect = *entry.second;
    const size_t first = quads.vertices.size();
    effect.BuildQuads(right, up, origin, quads.vertices);
    if (quads.vertices.size() > first) {
      // Two effects showing 3 and 2 particles give the ranges (0, 12) and (12, 8). The texture
      // pointer is borrowed from the effect, so the batches are for use before an Update or Clear
      // can drop it.
      quads.batches.push_back({effect.GetTexture(), first, quads.vertices.size() - first});
    }
  }
}

cParticleEffect* cParticleHandler::GetEffect(uint32_t id) const {
  auto found = effects_.find(id);
  return found == effects_.end() ? nullptr : found->second.get();
}
