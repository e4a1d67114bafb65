// Particle effects as the game steps them: some ten thousand live particles in running effects,
// advanced and turned into camera-facing quads once per step, beside the bound of the same
// number of particles integrated and turned into quads in one flat array. Particles per second
// for both, and their ratio.
#include "renderer/particles/ParticleEffect.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kEffects = 20;
constexpr int kPerBurst = 50;
constexpr int kBurstMs = 100;
constexpr float kLifetime = 1.1f;  // some 20 x 50 x 10 live particles at a time
constexpr uint32_t kStepMs = 16;
const Vector3 kRight{0.15f, 0, 0}, kUp{0, 0, 0.15f};

std::shared_ptr<const cEffectDefinition> Definition() {
  auto effect = std::make_shared<cEffectDefinition>();
  effect->time = kBurstMs;
  effect->appearType = 1;
  effect->particleTypes[1] = {0, 0, 32, 32};
  auto particle = std::make_unique<cParticleDefinition>();
  particle->speed = {0, 20, 30, {1, 0.2f}};
  particle->acceleration = {0, 0, 0, {}};
  particle->lifetime = {kLifetime, 0};
  particle->size = {40, 10};
  particle->particleType = 1;
  particle->amount = kPerBurst;
  particle->emissions.push_back(std::make_unique<Particle::cEmission_Circle>(0.3f));
  effect->particles.push_back(std::move(particle));
  return effect;
}

struct FlatParticle {
  Vector3 position, velocity, acceleration;
  float life, lifetime, size;
};

// The same work without effects, definitions or deaths: move, count down, write the quad.
void StepFlat(std::vector<FlatParticle>& particles, float dt, std::vector<ParticleVertex>& quads) {
  quads.clear();
  for (FlatParticle& p : particles) {
    p.position = p.position + p.velocity * dt;
    p.velocity = p.velocity + p.acceleration * dt;
    p.life -= dt;
    const float fraction = p.life / p.lifetime, alpha = fraction * fraction;
    const Vector3 c0 = p.position - (kRight + kUp) * (p.size * 0.5f);
    const Vector3 c1 = c0 + kRight * p.size, c2 = c1 + kUp * p.size, c3 = c0 + kUp * p.size;
    quads.push_back({0, 0, 1, 1, 1, alpha, c0.x, c0.y, c0.z});
    quads.push_back({1, 0, 1, 1, 1, alpha, c1.x, c1.y, c1.z});
    quads.push_back({1, 1, 1, 1, 1, alpha, c2.x, c2.y, c2.z});
    quads.push_back({0, 1, 1, 1, 1, alpha, c3.x, c3.y, c3.z});
  }
}

void StepTheEffects(benchmark::State& state) {
  srand(1);
  std::shared_ptr<const cEffectDefinition> definition = Definition();
  uint32_t now = 10000;
  std::vector<cParticleEffect> effects;
  for (int i = 0; i < kEffects; ++i) effects.emplace_back(definition, TextureRef(), now, Vector3{float(i), 0, 0});
  // Into the steady state: a second and a half of game steps.
  for (uint32_t t = 0; t < 1500; t += kStepMs) {
    now += kStepMs;
    for (cParticleEffect& effect : effects) effect.Update(now);
  }
  std::vector<FlatParticle> flat(10000, FlatParticle{{}, {0, 0.1f, 1}, {0, 0, -0.5f}, 1e9f, 2e9f, 0.4f});
  std::vector<ParticleVertex> quads;
  int64_t effectParticles = 0, flatParticles = 0;
  double effectSeconds = 0, flatSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    now += kStepMs;
    quads.clear();
    for (cParticleEffect& effect : effects) {
      effect.Update(now);
      effect.BuildQuads(kRight, kUp, {}, quads);
      effectParticles += int64_t(effect.Particles().size());
    }
    benchmark::DoNotOptimize(quads.data());
    auto middle = std::chrono::steady_clock::now();
    StepFlat(flat, kStepMs * 0.001f, quads);
    benchmark::DoNotOptimize(quads.data());
    flatParticles += int64_t(flat.size());
    auto end = std::chrono::steady_clock::now();
    effectSeconds += std::chrono::duration<double>(middle - start).count();
    flatSeconds += std::chrono::duration<double>(end - middle).count();
  }
  state.counters["live_particles"] = double(effectParticles) / double(state.iterations());
  state.counters["particles_effects"] = double(effectParticles) / effectSeconds;
  state.counters["particles_flat"] = double(flatParticles) / flatSeconds;
  // Particles a second in effects over the flat bound's.
  state.counters["ratio"] = (double(effectParticles) / effectSeconds) / (double(flatParticles) / flatSeconds);
}
BENCHMARK(StepTheEffects)->Unit(benchmark::kMillisecond);

}  // namespace
