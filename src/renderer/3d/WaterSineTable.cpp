/*
 * Tabulates sines: each phase adds a sixteenth of pi and each position half of pi, so four
 * positions span one wave.
 */
#include "renderer/3d/WaterSineTable.h"

#include <cmath>

void InitSinTable() {
  const float pi = 3.14159f;
  for (int phase = 0; phase < WaterSineTable::kPhases; ++phase) {
    for (int position = 0; position < WaterSineTable::kPositions; ++position) {
      pWaterSineTable.entry[phase][position] = std::sin((phase * 0.0625f + position * 0.5f) * pi);
    }
  }
}
