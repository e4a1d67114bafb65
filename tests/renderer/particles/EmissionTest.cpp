// The random shapes particles come from and their random speeds, with a seeded generator: the
// draws come in their fixed order, so a seeded run repeats.

#include "renderer/particles/Emission.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "renderer/3d/Matrix.h"
#include "renderer/3d/Vector3.h"
#include "renderer/particles/ParticleDefinition.h"
#include "renderer/particles/ParticleRandom.h"

namespace {

using namespace Particle;

constexpr float kNear = 1e-5f;

// The next numbers the generator gives after srand(seed), as the emissions turn them into
// fractions.
std::vector<float> Units(unsigned seed, int count) {
  srand(seed);
  std::vector<float> units;
  for (int i = 0; i < count; ++i) units.push_back(float(rand() % 100000) * 0.00001f);
  srand(seed);
  return units;
}

Vector3 Apply(const float m[16], float x, float y, float z) {
  float out[3];
  TransformVector(out, m, x, y, z);
  return {out[0], out[1], out[2]};
}

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = kNear) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Emission, RotationTurnsTheZAxisTowardItsDirection) {
  const float angles[][2] = {{0, 90}, {90, 90}, {45, 30}, {200, 135}, {-60, 10}, {0, 180}, {30, 180}, {10, 360}};
  for (const auto& angle : angles) {
    SCOPED_TRACE(testing::Message() << angle[0] << ", " << angle[1]);
    const float a1 = angle[0] * kRadiansPerDegree, a2 = angle[1] * kRadiansPerDegree;
    float m[16];
    cEmission_Rotation(angle[0], angle[1]).GetTransform(m);
    ExpectNear(Apply(m, 0, 0, 1),
               {std::sin(a2) * std::cos(a1), std::sin(a2) * std::sin(a1), std::cos(a2)}, 1e-4f);
    // A turn: lengths and the origin stay.
    EXPECT_NEAR(Length(Apply(m, 3, -4, 0)), 5, 1e-4f);
    ExpectNear(Apply(m, 0, 0, 0), {0, 0, 0});
  }
  float m[16], identity[16];
  MatrixIdentity(identity);
  cEmission_Rotation(77, 0).GetTransform(m);
  EXPECT_EQ(std::vector<float>(m, m + 16), std::vector<float>(identity, identity + 16));
}

TEST(Emission, TranslationDrawsYThenXThenZ) {
  const std::vector<float> u = Units(7, 3);
  float m[16];
  cEmission_Translation(1, 0.5f).GetTransform(m);
  auto around = [](float unit) { return 1 + 0.5f * (unit * 2 - 1); };
  EXPECT_NEAR(m[7], around(u[0]), kNear);
  EXPECT_NEAR(m[3], around(u[1]), kNear);
  EXPECT_NEAR(m[11], around(u[2]), kNear);
}

TEST(Emission, CircleKeepsToItsDiscAndSphereToItsBall) {
  srand(11);
  Vector3 low{0, 0, 0}, high{0, 0, 0};
  for (int i = 0; i < 2000; ++i) {
    float m[16];
    cEmission_Circle(1.5f).GetTransform(m);
    const Vector3 onCircle = Apply(m, 0, 0, 0);
    EXPECT_EQ(onCircle.z, 0);
    EXPECT_LE(Length(onCircle), 1.5f + kNear);

    cEmission_Sphere(2).GetTransform(m);
    const Vector3 inBall = Apply(m, 0, 0, 0);
    EXPECT_LE(Length(inBall), 2 + kNear);
    low = {std::min(low.x, inBall.x), std::min(low.y, inBall.y), std::min(low.z, inBall.z)};
    high = {std::max(high.x, inBall.x), std::max(high.y, inBall.y), std::max(high.z, inBall.z)};
  }
  // Every direction is reached.
  for (float reach : {-low.x, -low.y, -low.z, high.x, high.y, high.z}) EXPECT_GT(reach, 1.5f);

  // The sphere draws distance, then turn, then height.
  const std::vector<float> u = Units(3, 3);
  float m[16];
  cEmission_Sphere(2).GetTransform(m);
  const float d = u[0] * 2, q = u[1] * kFullTurn, p = u[2] * kHalfTurn;
  ExpectNear(Apply(m, 0, 0, 0), {d * std::sin(p) * std::cos(q), d * std::sin(p) * std::sin(q), d * std::cos(p)});
}

TEST(Emission, DefinitionsMultiplyTheirEmissionsInFileOrder) {
  cParticleDefinition turnedOffset, offsetTurned;
  turnedOffset.emissions.push_back(std::make_unique<cEmission_Rotation>(0, 90));
  turnedOffset.emissions.push_back(std::make_unique<cEmission_Translation>(0, 0));
  turnedOffset.emissions.push_back(std::make_unique<cEmission_Translation>(1, 0));
  offsetTurned.emissions.push_back(std::make_unique<cEmission_Translation>(1, 0));
  offsetTurned.emissions.push_back(std::make_unique<cEmission_Rotation>(0, 90));
  float m[16];
  // The turn acts on the offset that follows it: z goes to x, x to -z.
  turnedOffset.GetTransform(m);
  ExpectNear(Apply(m, 0, 0, 0), {1, 1, -1});
  offsetTurned.GetTransform(m);
  ExpectNear(Apply(m, 0, 0, 0), {1, 1, 1});
  ExpectNear(Apply(m, 0, 0, 1), {2, 1, 1});
  cParticleDefinition plain;
  plain.GetTransform(m);
  ExpectNear(Apply(m, 2, 3, 4), {2, 3, 4});
}

TEST(ParticleMotion, DrawsADirectionInTheConeTurnedAndScaled) {
  // Without angle2 the direction keeps length 1 whatever the amount, about z.
  cParticleMotion up{0, 0, 30, {5, 1}};
  std::vector<float> u = Units(5, 2);
  float v[3];
  up.Draw(v);
  const float q = u[0] * kFullTurn, p = u[1] * 30 * kRadiansPerDegree;
  ExpectNear({v[0], v[1], v[2]}, {std::sin(p) * std::cos(q), std::sin(p) * std::sin(q), std::cos(p)});

  // With it, the cone's axis is the direction of the angles and the length the amount.
  cParticleMotion sideways{90, 90, 0, {2, 1}};
  u = Units(9, 3);
  sideways.Draw(v);
  ExpectNear({v[0], v[1], v[2]}, Vector3{0, 1, 0} * (2 + (u[2] * 2 - 1)), 1e-4f);

  srand(13);
  cParticleMotion cone{0, 180, 20, {1, 0}};
  for (int i = 0; i < 200; ++i) {
    cone.Draw(v);
    EXPECT_NEAR(Length({v[0], v[1], v[2]}), 1, 1e-4f);
    EXPECT_LE(v[2], -std::cos(20 * kRadiansPerDegree) + 1e-4f);  // within 20 degrees of straight down
  }
}

}  // namespace
