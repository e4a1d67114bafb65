// The running effects: starting them by name, by id and as moving effects, their ids, their
// owners' moves and stops, dropping finished ones, and the quads they are drawn with.

#include "ParticleFiles.h"

#include <cmath>
#include <limits>

#include "renderer/3d/Matrix.h"
#include "support/FakeClock.h"

namespace {

using particletest::Collection;
using particletest::Effect;
using particletest::StillParticle;

// Loads four definitions before each test and starts the clock at 1000. The tests can count on ids
// from 1 because the base class clears the global handler after each test, and clearing restarts
// the count.
class ParticleHandler : public particletest::ParticleFile {
 protected:
  void SetUp() override {
    // The definitions differ in when they burst: fire every 100 ms, bolt in every update as its
    // time is 0, and flash once, in its first update. Only zap has no particles, which tells it
    // from bolt, whose effect id it shares.
    Load(Collection(Effect("fire", "<time>100</time><appeartype>1</appeartype><texture>fire.png</texture>"
                                   "<effect_id>3</effect_id>" +
                                       StillParticle(0.5f, 0, 20, 2)) +
                    Effect("bolt", "<time>0</time><appeartype>1</appeartype><effect_id>9</effect_id>" +
                                       StillParticle(0.5f, 0, 20, 1)) +
                    Effect("zap", "<effect_id>9</effect_id>") +
                    Effect("flash", "<effect_id>4</effect_id>" + StillParticle(0.25f, 0, 20, 3))));
  }
  // Captures stdout only, so a step that also warns on stderr needs its own capture around this
  // one. Captures of the same stream cannot be nested.
  static std::string Out(const std::function<void()>& step) {
    testing::internal::CaptureStdout();
    step();
    return testing::internal::GetCapturedStdout();
  }
  static void UpdateAt(testsupport::FakeClock& clock, uint32_t now) {
    // Update takes no time of its own, so the clock has to be set first.
    clock.Set(now);
    pParticleHandler.Update();
  }

  testsupport::FakeClock clock_{1000};
};

TEST_F(ParticleHandler, StartsEffectsByNameAndByIdEachWithTheNextId) {
  const cStaticModelEffect fire = particletest::ModelEffect("fire", 0.5f, 0.25f, 0.6f);
  uint32_t id = 0;
  EXPECT_EQ(Out([&] { id = pParticleHandler.AddEffect(fire, 10, 20, 1.5f); }), "[Adding Effect \"fire\" (1)]");
  EXPECT_EQ(id, 1u);
  const cParticleEffect* started = pParticleHandler.GetEffect(1);
  ASSERT_NE(started, nullptr);
  // The offset in the model's record is added to the position given: 10 + 0.5, 20 + 0.25 and 1.5 +
  // 0.6.
  EXPECT_FLOAT_EQ(started->Position().x, 10.5f);
  EXPECT_FLOAT_EQ(started->Position().y, 20.25f);
  EXPECT_FLOAT_EQ(started->Position().z, 2.1f);
  EXPECT_EQ(particletest::lastTexturePath, "textures/fire.png");
  EXPECT_EQ(started->TextureWidth(), 32);  // an image that failed counts as the smallest

  // Effects that are not there still take their ids.
  const cStaticModelEffect missing = particletest::ModelEffect("%s", 0, 0, 0);
  // The name "%s" has to come out unchanged in both messages, which it does only if names are
  // printed as arguments and not used as the format. The warning for a name goes to stderr, the
  // one for an id to stdout.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Out([&] { id = pParticleHandler.AddEffect(missing, 1, 2, 3); }), "[Adding Effect \"%s\" (2)]");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Effect not found: %s\n");
  EXPECT_EQ(id, 2u);
  EXPECT_EQ(Out([&] { id = pParticleHandler.AddEffectById(77, 1, 2, 3); }), "Warning: Effect not found: 77\n");
  EXPECT_EQ(id, 3u);
  // Ids 2 and 3 were given out but run nothing, so an id that was returned does not prove that an
  // effect exists.
  EXPECT_EQ(pParticleHandler.GetEffects().size(), 1u);

  // By id: the first definition in name order ("bolt" before "zap").
  EXPECT_EQ(Out([&] { id = pParticleHandler.AddEffectById(9, 4, 5, 0.5f); }), "");
  EXPECT_EQ(id, 4u);
  ASSERT_NE(pParticleHandler.GetEffect(4), nullptr);
  // No time has to pass, since an effect of time 0 bursts in its first update.
  UpdateAt(clock_, 1000);
  EXPECT_EQ(pParticleHandler.GetEffect(4)->Particles().size(), 1u);  // bolt's one particle
  EXPECT_FLOAT_EQ(pParticleHandler.GetEffect(4)->Position().z, 0.5f);

  pParticleHandler.Clear();
  EXPECT_TRUE(pParticleHandler.GetEffects().empty());
  // After Clear the count starts again, and even a start that fails takes id 1.
  EXPECT_EQ(Out([&] { id = pParticleHandler.AddEffectById(77, 0, 0, 0); }), "Warning: Effect not found: 77\n");
  EXPECT_EQ(id, 1u);
}

TEST_F(ParticleHandler, AMovingEffectHeadsForItsTarget) {
  const uint32_t id = pParticleHandler.AddMovingEffect(9, 10, 10, 0, 11, 9, 0);
  // Each axis moves half a cell per update by itself, however little time passes: (10.5, 9.5)
  // after the first update and (11, 9) after the second. Steps of 0.5 along the diagonal, which is
  // 1.41 long, would not have arrived yet.
  UpdateAt(clock_, 1001);
  UpdateAt(clock_, 1002);
  const cParticleEffect* effect = pParticleHandler.GetEffect(id);
  // The effect has arrived, but the particle from its first update lives 0.5 s and keeps it in the
  // handler.
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->Position().x, 11);
  EXPECT_FLOAT_EQ(effect->Position().y, 9);
  EXPECT_FALSE(effect->IsActive());
  EXPECT_EQ(Out([] { EXPECT_EQ(pParticleHandler.AddMovingEffect(1234, 0, 0, 0, 1, 1, 1), 2u); }),
            "Warning: Effect not found: 1234\n");
}

TEST_F(ParticleHandler, OwnersMoveAndStopTheirEffectsWhileTheyRun) {
  const uint32_t id = pParticleHandler.AddEffectById(3, 1, 1, 0);
  // The position replaces the old one and is not added to it.
  pParticleHandler.MoveEffect(id, 5, 6, 0.7f);
  EXPECT_FLOAT_EQ(pParticleHandler.GetEffect(id)->Position().x, 5);
  EXPECT_FLOAT_EQ(pParticleHandler.GetEffect(id)->Position().z, 0.7f);
  UpdateAt(clock_, 1100);
  EXPECT_EQ(pParticleHandler.GetEffect(id)->Particles().size(), 2u);
  EXPECT_EQ(Out([&] { pParticleHandler.StopEffect(id); }), "[Removing Effect 1]\n");
  EXPECT_FALSE(pParticleHandler.GetEffect(id)->IsActive());
  // Its particles live on, then the effect goes.
  UpdateAt(clock_, 1300);
  // Fire would have burst again by now, so two particles show that the stop holds. They were born
  // at 1100 with 0.5 s to live and have 0.3 s left.
  ASSERT_NE(pParticleHandler.GetEffect(id), nullptr);
  EXPECT_EQ(pParticleHandler.GetEffect(id)->Particles().size(), 2u);
  // Another 0.4 s takes their life below 0, and the same update that removes the last particle
  // drops the stopped effect.
  UpdateAt(clock_, 1700);
  EXPECT_EQ(pParticleHandler.GetEffect(id), nullptr);
  // An id that runs nothing any more is fine to move and stop.
  pParticleHandler.MoveEffect(id, 0, 0, 0);
  // The message is printed whether or not the id still runs an effect.
  EXPECT_EQ(Out([&] { pParticleHandler.StopEffect(id); }), "[Removing Effect 1]\n");
}

TEST_F(ParticleHandler, DropsAnEffectOnceItsOneBurstHasDied) {
  const uint32_t id = pParticleHandler.AddEffectById(4, 0, 0, 0);
  UpdateAt(clock_, 1000);
  ASSERT_NE(pParticleHandler.GetEffect(id), nullptr);
  EXPECT_EQ(pParticleHandler.GetEffect(id)->Particles().size(), 3u);
  // The particles live 0.25 s: 0.05 s is left here, and at 1300 they are gone, along with the
  // effect.
  UpdateAt(clock_, 1200);
  EXPECT_NE(pParticleHandler.GetEffect(id), nullptr);
  UpdateAt(clock_, 1300);
  EXPECT_TRUE(pParticleHandler.GetEffects().empty());
}

// The quads of every effect that shows particles: one batch each, with its texture.
TEST_F(ParticleHandler, BuildsCameraFacingQuadsRelativeToTheCamerasBlock) {
  pParticleHandler.AddEffectById(3, 20, 12, 0.5f);  // fire: two particles, size 0.2
  pParticleHandler.AddEffectById(9, 30, 30, 0);    // bolt: bursts at once
  pParticleHandler.AddEffectById(4, 0, 0, 0);      // flash: bursts at once, then waits
  UpdateAt(clock_, 1000);
  // The view turned a quarter about z and scaled by 2: the camera's right is (0, -0.075, 0)
  // and its up (0.075, 0, 0) in the world.
  float modelview[16];
  MatrixRotate(modelview, 0, 0, 1, 3.14159265f / 2);
  // The camera's right and up have no z part after a turn about z, so scaling these four entries
  // scales both axes fully.
  for (int i : {0, 1, 4, 5}) modelview[i] *= 2;
  modelview[12] = 3;  // a translation changes nothing
  ParticleQuads quads;
  // The 2 and 1 are the camera's block. Blocks are 8 cells wide, so (16, 8) is taken off every
  // position.
  pParticleHandler.BuildQuads(modelview, 2, 1, quads);
  ASSERT_EQ(quads.batches.size(), 2u);  // fire has not burst yet
  // Batches follow the order in which the effects were started. Both first and count are in
  // vertices, four to a particle, so flash's three particles give 12.
  EXPECT_EQ(quads.batches[0].first, 0u);
  EXPECT_EQ(quads.batches[0].count, 4u);   // bolt
  EXPECT_EQ(quads.batches[1].count, 12u);  // flash
  ASSERT_EQ(quads.vertices.size(), 16u);
  const ParticleVertex* bolt = &quads.vertices[0];
  // Corners about (30 - 16, 30 - 8, 0), the size 0.2 times the axes.
  const float expected[4][2] = {{13.9925f, 22.0075f}, {13.9925f, 21.9925f}, {14.0075f, 21.9925f}, {14.0075f, 22.0075f}};
  const float coordinates[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The corners go round from minus right and minus up. As right points along minus y and up along
  // plus x, the first corner has the smaller x and the larger y.
  for (int corner = 0; corner < 4; ++corner) {
    SCOPED_TRACE(corner);
    EXPECT_NEAR(bolt[corner].x, expected[corner][0], 1e-5f);
    EXPECT_NEAR(bolt[corner].y, expected[corner][1], 1e-5f);
    EXPECT_NEAR(bolt[corner].z, 0, 1e-5f);
    EXPECT_EQ(bolt[corner].s, coordinates[corner][0]);
    EXPECT_EQ(bolt[corner].t, coordinates[corner][1]);
    EXPECT_EQ(std::vector<float>({bolt[corner].r, bolt[corner].g, bolt[corner].b, bolt[corner].a}),
              std::vector<float>({1, 1, 1, 1}));
  }
  EXPECT_EQ(quads.batches[0].texture, pParticleHandler.GetEffect(2)->GetTexture());

  // 0.1 s on: the fire has burst, the others faded, by (life / lifetime)^2.
  UpdateAt(clock_, 1100);
  // The same quads object is passed again: three batches, not five, show that its old contents are
  // replaced.
  pParticleHandler.BuildQuads(modelview, 2, 1, quads);
  ASSERT_EQ(quads.batches.size(), 3u);
  EXPECT_NEAR(quads.vertices[quads.batches[0].first].a, 1, 1e-6f);                      // fire, new
  // Bolt has 0.4 of its 0.5 s left, and 0.8 squared is 0.64. It has burst again in this update, so
  // only its first quad is the faded one. Flash has 0.15 of 0.25 s left, which gives 0.36.
  EXPECT_NEAR(quads.vertices[quads.batches[1].first].a, 0.64f, 1e-5f);                   // bolt's first
  EXPECT_NEAR(quads.vertices[quads.batches[2].first].a, 0.36f, 1e-5f);                   // flash
  // The first corner lies half a side, 0.0075, below the centre in x, so adding that gives fire's
  // own position.
  EXPECT_NEAR(quads.vertices[quads.batches[0].first].x + 0.0075f, 20 - 16, 1e-5f);
}

// A quad needs a lifetime above 0, a life from 0 up to that lifetime with both ends included, and
// finite coordinates. With a lifetime of 0 the fade would divide 0 by 0 and the alpha would not be
// a number.
TEST(ParticleQuad, IsLeftOutOutsideItsLifetimeOrWhenNotFinite) {
  const Vector3 right{1, 0, 0}, up{0, 0, 1};
  struct Case {
    const char* what;
    float lifetime, life;
    Vector3 position;
    size_t vertices;
  } cases[] = {
      {"at its end", 2, 0, {}, 4},
      {"at its start", 2, 2, {}, 4},
      {"waiting to appear", 2, 2.001f, {}, 0},
      {"dead", 2, -0.001f, {}, 0},
      {"of no lifetime", 0, 0, {}, 0},
      {"flown off beyond the floats", 2, 1, {std::numeric_limits<float>::infinity(), 0, 0}, 0},
      {"not a number", 2, 1, {0, std::nanf(""), 0}, 0},
  };
  for (const Case& c : cases) {
    Particle::cParticle particle(c.lifetime, c.life, c.position);
    particle.size = 2;
    std::vector<ParticleVertex> quads;
    particle.Render(right, up, {}, quads);
    EXPECT_EQ(quads.size(), c.vertices) << c.what;
  }
  Particle::cParticle particle(2, 1, {1, 2, 3});
  particle.size = 2;
  particle.left = 0.25f, particle.top = 0.5f, particle.right = 0.75f, particle.bottom = 1;
  std::vector<ParticleVertex> quads;
  // The third argument is added to the position, so the centre is (11, 2, 3). Half the size of 2
  // along each axis gives x from 10 to 12 and z from 2 to 4, while y stays as neither axis has a y
  // part.
  particle.Render(right, up, {10, 0, 0}, quads);
  ASSERT_EQ(quads.size(), 4u);
  const float corners[4][3] = {{10, 2, 2}, {12, 2, 2}, {12, 2, 4}, {10, 2, 4}};
  // The top of the texture rectangle goes with the two corners at minus up, the bottom with the
  // two at plus up.
  const float coordinates[4][2] = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1}, {0.25f, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::vector<float>({quads[i].x, quads[i].y, quads[i].z}),
              std::vector<float>(corners[i], corners[i] + 3));
    EXPECT_EQ(std::vector<float>({quads[i].s, quads[i].t}), std::vector<float>(coordinates[i], coordinates[i] + 2));
    // Half the lifetime is left, and 0.5 squared is 0.25.
    EXPECT_EQ(quads[i].a, 0.25f);
  }
}

}  // namespace
