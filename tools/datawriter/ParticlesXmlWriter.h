#pragma once

#include <string>
#include <vector>

namespace datawriter {

// The contents of xml/particles.xml, element for element (see the program's particle loader).
struct ParticleRangeSpec {
  float average = 0, variance = 0;
};

struct ParticleMotionSpec {
  float angle1 = 0, angle2 = 0, coneAngle = 0;
  ParticleRangeSpec amount;
};

// "rotation" (angle1 = a, angle2 = b), "translation" (average = a, variance = b), "circle" or
// "sphere" (radius = a), or any other type, which the program warns of.
struct EmissionSpec {
  std::string type;
  float a = 0, b = 0;
};

struct ParticleSpec {
  ParticleMotionSpec speed, acceleration;
  ParticleRangeSpec lifetime, appearTime, size;
  int particleType = 0;
  int amount = 0;
  bool fadeIn = false, fadeOut = false, transformSpeed = false, transformAcceleration = false;
  std::vector<EmissionSpec> emissions;
};

struct ParticleTypeSpec {
  int id = 0, x = 0, y = 0, w = 0, h = 0;
};

struct EffectSpec {
  std::string name;
  int time = 0;
  int appearType = 0;
  std::string texture;
  int effectId = 0;
  std::vector<ParticleTypeSpec> types;
  std::vector<ParticleSpec> particles;
};

std::string ParticlesXml(const std::vector<EffectSpec>& effects);

}  // namespace datawriter
