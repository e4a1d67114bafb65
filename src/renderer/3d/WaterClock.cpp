/*
 * Advances the wave phase by elapsed time, wrapping: 1.5 plus 750 ms gives 0.25.
 */
#include "renderer/3d/WaterClock.h"

#include <cmath>

void WaterClock::Advance(uint32_t now) {
  if (running) seconds = std::fmod(seconds + float(now - lastTick) * 0.001f, kPeriod);
  running = true;
  lastTick = now;
}
