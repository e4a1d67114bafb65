#pragma once

#include <cstdint>

// A timed alpha ramp that fades the roofs above the player. The renderer owns and runs it;
// statics and world items only point at the fader that drives their alpha.
struct cFader {
  uint32_t startTick = 0;  // 0: stopped
  uint32_t duration = 0;   // milliseconds
  float startAlpha = 0;
  float endAlpha = 0;
  float currentAlpha = 0;  // 0..255
  bool done = false;
};
