/*
 * Swings the sun back and forth in fixed steps, at most one per call.
 */
#include "renderer/3d/SunCycle.h"

#include <cmath>

namespace {
constexpr float kTilt = 0.6f;
}

bool SunCycle::Step(uint32_t now, Vector3& sun) {
  if (now - lastTick <= kStepInterval) return false;
  angle += float(kStepInterval) * direction * kRadiansPerMillisecond;
  sun = Normalise({std::sin(angle) * std::cos(kTilt), std::cos(angle) * std::sin(kTilt), std::sin(angle)});
  // Tested after the move, so the angle may pass a bound by up to one step, 0.015.
  if (angle > kEvening) direction = -1;
  if (angle < kMorning) direction = 1;
  lastTick = now;
  return true;
}
