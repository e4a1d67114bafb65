#include "datawriter/DemoParticles.h"

#include <algorithm>
#include <cmath>

namespace datawriter {

namespace {

constexpr int kBlob = 32;

// A soft round spot in a square of the image: the colour, opaque to `peak` in the middle and
// fading out to nothing at the edge, whiter toward the centre by `core`.
void Spot(ImageRGBA& image, int left, float radius, uint8_t r, uint8_t g, uint8_t b, float peak, float core) {
  for (int y = 0; y < kBlob; ++y) {
    for (int x = 0; x < kBlob; ++x) {
      const float dx = (float(x) + 0.5f) / kBlob - 0.5f, dy = (float(y) + 0.5f) / kBlob - 0.5f;
      const float edge = 1 - std::min(1.0f, std::sqrt(dx * dx + dy * dy) / radius);
      const float white = core * edge * edge;
      auto mix = [white](uint8_t channel) { return uint8_t(float(channel) + (255 - float(channel)) * white); };
      image.Set(left + x, y, mix(r), mix(g), mix(b), uint8_t(peak * edge * edge));
    }
  }
}

ParticleMotionSpec Upward(float cone) { return {0, 0, cone, {}}; }

ParticleMotionSpec Toward(float angle1, float angle2, float cone, float average, float variance) {
  return {angle1, angle2, cone, {average, variance}};
}

// Flames rising from a disc and sparks thrown up from its middle, a burst every 50 ms.
EffectSpec Fire() {
  EffectSpec fire{"fire", 50, 1, "fire.png", DemoParticles::kFireId, {{1, 0, 0, 32, 32}, {2, 32, 0, 32, 32}}, {}};
  ParticleSpec flame;
  flame.speed = Upward(15);
  flame.acceleration = Upward(0);
  flame.lifetime = {0.6f, 0.2f};
  flame.size = {450, 120};
  flame.particleType = 1;
  flame.amount = 3;
  flame.fadeOut = true;
  flame.emissions = {{"circle", 0.15f, 0}};
  ParticleSpec spark;
  spark.speed = Toward(0, 10, 40, 0.8f, 0.3f);
  spark.acceleration = Upward(30);
  spark.lifetime = {1.0f, 0.4f};
  spark.appearTime = {100, 100};
  spark.size = {100, 30};
  spark.particleType = 2;
  spark.amount = 1;
  spark.emissions = {{"sphere", 0.1f, 0}};
  fire.particles = {flame, spark};
  return fire;
}

// A spell's glow on its way to the target, scattered a little about its path.
EffectSpec Bolt() {
  EffectSpec bolt{"magic_bolt", 30, 1, "spell.png", DemoParticles::kBoltId, {}, {}};
  ParticleSpec glow;
  glow.speed = Toward(0, 90, 180, 0.3f, 0.1f);
  glow.lifetime = {0.4f, 0.1f};
  glow.size = {400, 100};
  glow.amount = 4;
  glow.emissions = {{"translation", 0, 0.08f}};
  bolt.particles = {glow};
  return bolt;
}

// One burst of sparkles thrown sideways and up out of a ball, falling back.
EffectSpec Flash() {
  EffectSpec flash{"flash", 0, 0, "spell.png", DemoParticles::kFlashId, {}, {}};
  ParticleSpec sparkle;
  sparkle.speed = Toward(0, 30, 60, 1.5f, 0.5f);
  sparkle.acceleration = Toward(0, 180, 0, 2, 0);
  sparkle.lifetime = {0.8f, 0.3f};
  sparkle.size = {150, 50};
  sparkle.amount = 40;
  sparkle.transformSpeed = true;
  sparkle.emissions = {{"rotation", 0, 90}, {"sphere", 0.3f, 0}};
  flash.particles = {sparkle};
  return flash;
}

// Grey puffs rising slowly and drifting with the wind.
EffectSpec Smoke() {
  EffectSpec smoke{"smoke", 200, 1, "smoke.png", DemoParticles::kSmokeId, {}, {}};
  ParticleSpec puff;
  puff.speed = Upward(20);
  puff.acceleration = Toward(45, 60, 0, 0.3f, 0.1f);
  puff.lifetime = {2, 0.5f};
  puff.size = {800, 200};
  puff.amount = 2;
  puff.fadeIn = puff.fadeOut = true;
  puff.emissions = {{"circle", 0.3f, 0}};
  smoke.particles = {puff};
  return smoke;
}

}  // namespace

std::vector<EffectSpec> DemoParticles::Effects() { return {Fire(), Bolt(), Flash(), Smoke()}; }

std::vector<std::pair<std::string, ImageRGBA>> DemoParticles::Textures() {
  ImageRGBA fire(2 * kBlob, kBlob);
  Spot(fire, 0, 0.5f, 255, 120, 20, 230, 0.5f);      // particle type 1: a flame
  Spot(fire, kBlob, 0.3f, 255, 220, 120, 255, 0.8f);  // particle type 2: a spark
  ImageRGBA spell(kBlob, kBlob);
  Spot(spell, 0, 0.5f, 110, 160, 255, 255, 0.7f);
  ImageRGBA smoke(kBlob, kBlob);
  Spot(smoke, 0, 0.5f, 110, 110, 115, 150, 0);
  return {{"fire.png", fire}, {"spell.png", spell}, {"smoke.png", smoke}};
}

}  // namespace datawriter
