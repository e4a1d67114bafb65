/*
 * Scales remainders of rand() to floats, one call per number.
 */
#include "renderer/particles/ParticleRandom.h"

#include <cmath>
#include <cstdlib>

namespace Particle {

namespace {

constexpr int kSteps = 100000;

}  // namespace

float RandomUnit() { return float(rand() % kSteps) * 0.00001f; }

float RandomAround(float average, float variance) {
  // A remainder of 75000 gives 0.5, so average 10 and variance 4 yield 12.
  const float value = average + variance * (float(rand() % kSteps) * 0.00002f - 1);
  return std::isfinite(value) ? value : 0;
}

}  // namespace Particle
