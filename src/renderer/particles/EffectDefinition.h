#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "renderer/particles/ParticleDefinition.h"

// A rectangle of the effect's texture in pixels, which particles of its type show.
struct cParticleTypeRect {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

// One effect of the definition file: its bursts, its particles and its texture.
struct cEffectDefinition {
  int32_t time = 0;        // milliseconds from the start to the first burst, and between bursts
  int32_t appearType = 0;  // 0: a single burst; otherwise one every `time`
  std::vector<std::unique_ptr<cParticleDefinition>> particles;
  std::map<int32_t, cParticleTypeRect> particleTypes;
  std::string texture;  // under textures/
  int32_t effectId = 0;  // the number the server's effect packets name it by
};
