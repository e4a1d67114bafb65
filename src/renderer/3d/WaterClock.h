#pragma once

#include <cstdint>

// The phase of the water's waves in seconds, running from 0 to 2 and round again. It lives for
// the whole process; the first advance only starts it.
struct WaterClock {
  static constexpr float kPeriod = 2;

  float seconds = 0;
  uint32_t lastTick = 0;
  bool running = false;

  void Advance(uint32_t now);
};

extern WaterClock pWaterClock;
