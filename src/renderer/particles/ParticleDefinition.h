#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/particles/Emission.h"

// A value drawn at random: the average, strayed from by up to the variance either way.
struct cRandomRange {
  float average = 0, variance = 0;
  float Draw() const;
};

// A random speed or acceleration: a direction within the cone about the z axis, turned toward
// (angle1, angle2) and scaled by the amount. With angle2 0 the direction is neither turned nor
// scaled: it keeps the length 1.
struct cParticleMotion {
  float angle1 = 0, angle2 = 0, coneAngle = 0;  // degrees
  cRandomRange amount;
  void Draw(float out[3]) const;
};

// How one kind of particle of an effect is made: how many each burst brings, how they move,
// how long they live, how big they are and where they appear.
struct cParticleDefinition {
  cParticleMotion speed, acceleration;
  cRandomRange lifetime;    // seconds
  cRandomRange appearTime;  // milliseconds between the burst and the particle showing
  cRandomRange size;        // hundredths of a cell
  int32_t particleType = 0;
  int32_t amount = 0;  // per burst
  // The fades are read and kept: every particle fades the same way.
  bool fadeIn = false, fadeOut = false;
  // The speed and acceleration follow the turns of the emissions.
  bool transformSpeed = false, transformAcceleration = false;
  std::vector<std::unique_ptr<Particle::cEmissionDefinition>> emissions;

  // A random transform: the product of the emissions' in their order, the identity without any.
  void GetTransform(float m[16]) const;
};
