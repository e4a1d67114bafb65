#pragma once

#include <cstdint>

// The footstep sounds, played at most every 500 ms when FOOTSTEPS is set.
inline constexpr int kFootstepSound = 300;
inline constexpr int kMountedFootstepSound = 298;

// The cell offsets of the directions 0 (north) to 7 (north-west), clockwise.
inline constexpr int kDirectionDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int kDirectionDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
