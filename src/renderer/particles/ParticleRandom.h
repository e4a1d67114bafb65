#pragma once

// The random numbers of the particle effects come from the C library's rand(), drawn in a
// fixed order, so that a run seeded with srand is repeated exactly.
namespace Particle {

inline constexpr float kRadiansPerDegree = 0.01745328f;
inline constexpr float kFullTurn = 6.28318f;
inline constexpr float kHalfTurn = 3.14159f;

// Uniform in [0, 1), in steps of 0.00001.
float RandomUnit();
// average + variance x a uniform number in [-1, 1); 0 when that is not a finite float.
float RandomAround(float average, float variance);

}  // namespace Particle
