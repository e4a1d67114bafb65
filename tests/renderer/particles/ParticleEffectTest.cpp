// A running effect against a fake clock: when it bursts, how its particles wait, move, fade and
// die, how it heads for a target, and the texture rectangles of its particle types.

#include "renderer/particles/ParticleEffect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/FakeClock.h"
#include "support/GLTestWindow.h"

namespace {

constexpr uint32_t kStart = 5000;

// An effect of `amount` particles per burst, each still where it appears unless it is given a
// speed, of fixed lifetime and appear time.
std::shared_ptr<cEffectDefinition> Definition(int time, int appearType, float lifetime = 10, float appearMs = 0,
                                              int amount = 2) {
  auto effect = std::make_shared<cEffectDefinition>();
  effect->time = time;
  effect->appearType = appearType;
  auto particle = std::make_unique<cParticleDefinition>();
  particle->speed = {0, 90, 0, {0, 0}};
  particle->acceleration = {0, 90, 0, {0, 0}};
  particle->lifetime = {lifetime, 0};
  particle->appearTime = {appearMs, 0};
  particle->size = {100, 0};
  particle->amount = amount;
  effect->particles.push_back(std::move(particle));
  return effect;
}

class Effect : public testing::Test {
 protected:
  cParticleEffect Start(std::shared_ptr<const cEffectDefinition> definition, const Vector3& at = {}) {
    return cParticleEffect(std::move(definition), TextureRef(), kStart, at);
  }
  void UpdateAt(cParticleEffect& effect, uint32_t sinceStart) {
    clock_.Set(kStart + sinceStart);
    effect.Update(kStart + sinceStart);
  }
  // The alphas of the quads it shows, one per particle.
  static std::vector<float> Alphas(const cParticleEffect& effect) {
    std::vector<ParticleVertex> quads;
    effect.BuildQuads({1, 0, 0}, {0, 1, 0}, {}, quads);
    std::vector<float> alphas;
    for (size_t i = 0; i < quads.size(); i += 4) alphas.push_back(quads[i].a);
    return alphas;
  }

  testsupport::FakeClock clock_{kStart};
};

TEST_F(Effect, BurstsEveryTimeOrOnceByItsAppearType) {
  cParticleEffect repeating = Start(Definition(500, 1));
  cParticleEffect once = Start(Definition(500, 0));
  struct Step {
    uint32_t at;
    size_t repeating, once;
  } steps[] = {{250, 0, 0}, {499, 0, 0}, {500, 2, 2}, {999, 2, 2}, {1000, 4, 2}, {1500, 6, 2}, {1700, 6, 2}};
  for (const Step& step : steps) {
    UpdateAt(repeating, step.at);
    UpdateAt(once, step.at);
    EXPECT_EQ(repeating.Particles().size(), step.repeating) << step.at;
    EXPECT_EQ(once.Particles().size(), step.once) << step.at;
  }
  EXPECT_TRUE(repeating.IsActive());
  EXPECT_FALSE(once.IsActive());
  // Stopped, the repeating one bursts no more.
  repeating.Stop();
  UpdateAt(repeating, 2500);
  EXPECT_EQ(repeating.Particles().size(), 6u);
}

TEST_F(Effect, ParticlesWaitUnseenThenMoveAndFadeOverTheirLifetime) {
  std::shared_ptr<cEffectDefinition> definition = Definition(0, 0, 2, 1000, 1);
  definition->particles[0]->speed = {0, 90, 0, {1, 0}};  // along x, one cell a second
  cParticleEffect effect = Start(definition);
  UpdateAt(effect, 0);  // the burst
  ASSERT_EQ(effect.Particles().size(), 1u);
  const Particle::cParticle& particle = effect.Particles()[0];
  EXPECT_FLOAT_EQ(particle.life, 3);
  struct Step {
    uint32_t at;
    float x;
    std::vector<float> alphas;
  } steps[] = {
      {500, 0, {}},          // still waiting
      {1000, 0, {1}},        // shows, at its full lifetime
      {1500, 0, {0.5625f}},  // the step from the full lifetime moves nothing; (1.5 / 2)^2
      {2000, 0.5f, {0.25f}},
      {2500, 1, {0.0625f}},
      {3000, 1.5f, {0}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at);
    UpdateAt(effect, step.at);
    ASSERT_EQ(effect.Particles().size(), 1u);
    EXPECT_NEAR(effect.Particles()[0].position.x, step.x, 1e-4f);
    const std::vector<float> alphas = Alphas(effect);
    ASSERT_EQ(alphas.size(), step.alphas.size());
    for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], step.alphas[i], 1e-4f);
  }
  UpdateAt(effect, 3001);  // its life below 0
  EXPECT_TRUE(effect.Particles().empty());
  EXPECT_TRUE(effect.IsFinished());
}

TEST_F(Effect, AStepCountsAtMostOneSecondAndAtLeastAMillisecond) {
  std::shared_ptr<cEffectDefinition> definition = Definition(0, 0, 100, 0, 1);
  definition->particles[0]->speed = {0, 90, 0, {1, 0}};
  cParticleEffect effect = Start(definition);
  UpdateAt(effect, 0);  // the burst
  UpdateAt(effect, 0);  // its life falls below its lifetime
  UpdateAt(effect, 0);  // no time passed: a millisecond
  EXPECT_NEAR(effect.Particles()[0].position.x, 0.001f, 1e-6f);
  UpdateAt(effect, 10000);  // ten seconds later: one
  EXPECT_NEAR(effect.Particles()[0].position.x, 1.001f, 1e-5f);
}

TEST_F(Effect, AMovingEffectStepsTowardItsTargetAndStopsThere) {
  cParticleEffect shortOf = Start(Definition(0, 1), {10, 20, 1});
  shortOf.SetTarget({11.2f, 20, 1});
  cParticleEffect reaching = Start(Definition(0, 1), {10, 20, 1});
  reaching.SetTarget({8.5f, 20, 1});
  const float expectShort[] = {10.5f, 11, 11, 11};
  const float expectReaching[] = {9.5f, 9, 8.5f, 8.5f};
  for (int update = 0; update < 4; ++update) {
    UpdateAt(shortOf, uint32_t(update));
    UpdateAt(reaching, uint32_t(update));
    EXPECT_FLOAT_EQ(shortOf.Position().x, expectShort[update]) << update;
    EXPECT_FLOAT_EQ(reaching.Position().x, expectReaching[update]) << update;
  }
  EXPECT_FLOAT_EQ(shortOf.Position().y, 20);
  EXPECT_TRUE(shortOf.IsActive());
  EXPECT_EQ(shortOf.Particles().size(), 8u);  // a burst in every update
  EXPECT_FALSE(reaching.IsActive());
  EXPECT_EQ(reaching.Particles().size(), 4u);  // none from the update that arrived

  // Unless it is moving, an effect at (0, 0, 0) stays and goes on.
  cParticleEffect still = Start(Definition(0, 1));
  UpdateAt(still, 1);
  EXPECT_TRUE(still.IsActive());
}

TEST_F(Effect, ParticleTypesPickRectanglesOfATextureOfAtLeast32Pixels) {
  QUARN_REQUIRE_GL(window);
  auto texture = [](int size) {
    TextureRef made = TextureRef::Adopt(new Texture());
    const std::vector<uint8_t> pixels(size_t(size * size * 4), 255);
    EXPECT_TRUE(made->LoadFromData(pixels.data(), size, size, 32, GL_LINEAR, false));
    return made;
  };
  std::shared_ptr<cEffectDefinition> definition = Definition(0, 0, 1, 0, 1);
  definition->particleTypes[4] = {8, 16, 8, 4};
  definition->particles[0]->particleType = 4;
  struct Case {
    int size;
    float left, top, right, bottom;
  } cases[] = {{16, 0.25f, 0.5f, 0.5f, 0.625f}, {64, 0.125f, 0.25f, 0.25f, 0.3125f}};
  for (const Case& c : cases) {
    cParticleEffect effect(definition, texture(c.size), kStart, {});
    EXPECT_EQ(effect.TextureWidth(), std::max(c.size, 32));
    effect.Update(kStart);
    const Particle::cParticle& particle = effect.Particles().at(0);
    EXPECT_EQ(std::vector<float>({particle.left, particle.top, particle.right, particle.bottom}),
              std::vector<float>({c.left, c.top, c.right, c.bottom}))
        << c.size;
  }
  // A type that the effect does not define shows the whole texture.
  definition->particles[0]->particleType = 5;
  cParticleEffect whole(definition, TextureRef(), kStart, {});
  whole.Update(kStart);
  const Particle::cParticle& particle = whole.Particles().at(0);
  EXPECT_EQ(std::vector<float>({particle.left, particle.top, particle.right, particle.bottom}),
            std::vector<float>({0, 0, 1, 1}));
}

}  // namespace
