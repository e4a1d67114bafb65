#pragma once

#include <cstdint>

struct cStaticModelLight;

// A point light of a lamp, a brazier or a fire, at a world position (cells, and game z units in
// height). It knows the blocks it can reach, so that it is handed only to the ground and the
// models of those.
class cLight3D {
 public:
  struct Colour {
    uint8_t r, g, b, spare;
  };

  cLight3D(float x, float y, float z, float radius, Colour colour);
  virtual ~cLight3D() = default;
  cLight3D(const cLight3D&) = delete;
  cLight3D& operator=(const cLight3D&) = delete;

  // Moves the light on to the tick; a steady light stays as it is.
  virtual void Update(uint32_t ticks) {}

  // Whether the block (x, y) lies inside the light's block range.
  bool Reaches(int blockX, int blockY) const {
    return blockX >= x1 && blockX <= x2 && blockY >= y1 && blockY <= y2;
  }

  float x, y, z;
  float radius;
  // The blocks within the radius and one cell more, both bounds included.
  int x1, y1, x2, y2;
  Colour colour;
};

// A light whose strength drifts toward a new random target every few hundred milliseconds, by
// up to `amount` percent below full; the colour follows the square of the strength.
class cFlickeringLight3D : public cLight3D {
 public:
  static constexpr int kShortestDelay = 10;

  cFlickeringLight3D(float x, float y, float z, float radius, Colour base, int minDelay, int maxDelay, int amount);

  // Two values of the C library's rand() for every new target.
  void Update(uint32_t ticks) override;

  int MinDelay() const { return minDelay_; }
  int MaxDelay() const { return maxDelay_; }
  int Amount() const { return amount_; }
  float Intensity() const { return intensity_; }
  float Target() const { return target_; }
  float Rate() const { return rate_; }  // per millisecond

 private:
  uint32_t lastTick_ = 0;
  int minDelay_, maxDelay_, amount_;
  float intensity_ = 1, target_ = 1, rate_ = 1;
  Colour base_;
};

// The light a model's definition makes at a placed position: flickering or steady, standing at
// (x + offset x, y + offset y, z + offset z x 10).
cLight3D* MakeLight(float x, float y, float z, const cStaticModelLight& definition);
