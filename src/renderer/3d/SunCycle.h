#pragma once

#include <cstdint>

#include "renderer/3d/Vector3.h"

// The sun's slow swing across the sky: every 15 seconds the angle moves by 15000 ms x
// 0.000001 radians, back and forth between the morning and the evening bound, and the sun
// vector follows it. The state lives for the whole process, across re-initialisation.
struct SunCycle {
  static constexpr uint32_t kStepInterval = 15000;
  static constexpr float kMorning = 0.314159f;
  static constexpr float kEvening = 2.827431f;
  static constexpr float kRadiansPerMillisecond = 0.000001f;

  float angle = 0.4f;
  float direction = 1;
  uint32_t lastTick = 0;

  // True, with the new sun vector written, when a step was due at `now`. A step counts one
  // interval however long it waited, so that the first world frame after the login screens,
  // or a stall, moves the sun on as usual instead of leaping across the sky or below the
  // horizon.
  bool Step(uint32_t now, Vector3& sun);
};

extern SunCycle pSunCycle;
