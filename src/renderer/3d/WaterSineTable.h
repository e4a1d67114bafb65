#pragma once

// The water animation's wave heights: entry[phase][position] = sin((phase x 0.0625 +
// position x 0.5) x pi), phase in 16ths of pi (32 rows), position along a water block in
// halves of pi (9 columns). Filled once when the game starts.
struct WaterSineTable {
  static constexpr int kPhases = 32;
  static constexpr int kPositions = 9;
  float entry[kPhases][kPositions] = {};
};

extern WaterSineTable pWaterSineTable;

void InitSinTable();
