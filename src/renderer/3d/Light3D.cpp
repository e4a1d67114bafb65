#include "renderer/3d/Light3D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "loaders/StaticModels.h"

namespace {

// A bound of the block range: the coordinate truncated, then divided by 8 toward zero. Lights
// of a damaged model file may stand anywhere or nowhere (NaN): those bounds are held to int.
int RangeBlock(double coordinate) {
  if (std::isnan(coordinate)) return 0;
  const double whole = std::trunc(std::clamp(coordinate, double(INT_MIN), double(INT_MAX)));
  return int(int64_t(whole) / 8);
}

}  // namespace

cLight3D::cLight3D(float x, float y, float z, float radius, Colour colour)
    : x(x), y(y), z(z), radius(radius), colour(colour) {
  x1 = RangeBlock(double(x) - radius - 1);
  y1 = RangeBlock(double(y) - radius - 1);
  x2 = RangeBlock(double(x) + radius + 1);
  y2 = RangeBlock(double(y) + radius + 1);
}

cFlickeringLight3D::cFlickeringLight3D(float x, float y, float z, float radius, Colour base, int minDelay,
                                       int maxDelay, int amount)
    : cLight3D(x, y, z, radius, base), base_(base) {
  minDelay_ = std::max(minDelay, kShortestDelay);
  // In 64 bits and held to int, so that a shortest delay near the top of the range cannot
  // overflow or put the lower bound above the upper one.
  const int64_t longest = std::max(int64_t(maxDelay), int64_t(minDelay_) + kShortestDelay);
  maxDelay_ = int(std::min(longest, int64_t(INT_MAX)));
  amount_ = std::clamp(amount, 0, 100);
}

void cFlickeringLight3D::Update(uint32_t ticks) {
  const float next = float(ticks - lastTick_) * rate_ + intensity_;
  if ((next >= target_ && rate_ >= 0) || (next <= target_ && rate_ <= 0)) {
    const float reached = target_;
    const int r1 = rand();
    const int r2 = rand();
    intensity_ = reached;
    target_ = 1 - float(r1 % 1000) * 0.00001f * float(amount_);
    const float delay = float(r2 % 1000) * 0.001f * float(maxDelay_ - minDelay_) + float(minDelay_);
    rate_ = (target_ - reached) / delay;
  } else {
    intensity_ = next;
  }
  const float strength = intensity_ * intensity_;
  colour.r = uint8_t(strength * base_.r);
  colour.g = uint8_t(strength * base_.g);
  colour.b = uint8_t(strength * base_.b);
  lastTick_ = ticks;
}

cLight3D* MakeLight(float x, float y, float z, const cStaticModelLight& definition) {
  const float lx = x + definition.x, ly = y + definition.y, lz = z + definition.z * 10;
  const cLight3D::Colour colour{definition.red, definition.green, definition.blue, 0};
  if (definition.flickering) {
    return new cFlickeringLight3D(lx, ly, lz, definition.radius, colour, definition.minDelay, definition.maxDelay,
                                  definition.amount);
  }
  return new cLight3D(lx, ly, lz, definition.radius, colour);
}
