// Per-vertex lighting: a point light's weight at a vertex, the sun colour and the combined
// colour, with the values a damaged model file can bring.

#include "renderer/3d/VertexLighting.h"

#include <gtest/gtest.h>

#include <limits>

#include "renderer/3d/Light3D.h"

namespace {

const float kInfinity = std::numeric_limits<float>::infinity();
// Comparisons with NaN are false, so a check written as "reject if less than" lets it through; the
// cases below make sure it ends as no light.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const Vector3 kUp{0, 0, 1};

// The weight is 0.05 x radius² / distance² x cosine. Aslant, the squared distance is 2.25 + 4 =
// 6.25, so the distance is 2.5 and the cosine 2 / 2.5 = 0.8. The vector runs from the light to the
// vertex, so a lit normal points against it. A vertex exactly on the radius already gets nothing.
TEST(PointLightWeight, FallsWithTheSquaredDistanceAndTheAngleInsideTheRadius) {
  struct Case {
    const char* what;
    Vector3 toVertex, normal;
    float radius, weight;
  } cases[] = {
      {"right below the light", {0, 0, -2}, kUp, 4, 0.05f * 16 / 4},
      {"aslant", {1.5f, 0, -2}, kUp, 4, 0.05f * 16 / 6.25f * 0.8f},
      {"at the light", {0, 0, 0}, kUp, 4, 0},
      {"facing away however close", {0, 0, 0.01f}, kUp, 4, 0},
      {"edge on", {1, 0, 0}, kUp, 4, 0},
      {"on the radius", {0, 0, -4}, kUp, 4, 0},
      {"beyond it", {3, 0, -3}, kUp, 4, 0},
      {"a zero normal", {0, 0, -1}, {0, 0, 0}, 4, 0},
      {"a normal that is no number", {0, 0, -1}, {kNaN, 0, 1}, 4, 0},
      {"a light that stands nowhere", {kNaN, 0, -1}, kUp, 4, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(PointLightWeight(c.toVertex, c.normal, c.radius), c.weight) << c.what;
}

// The factor is the share of sunlight left after shadow and scales the diffuse part only.
// Fractions are dropped: aslant, red is 80 + 144 x 0.8 = 195.2, giving 195. Without a sun, or with
// an unusable normal, the ambient colour remains.
TEST(SunColour, AmbientPlusDiffuseTimesTheAngleHeldAt255) {
  const SceneLighting::Colour ambient{80, 90, 90}, diffuse{144, 144, 164};
  const Vector3 sun{0, 0, 1};
  struct Case {
    const char* what;
    const Vector3* sun;
    Vector3 normal;
    float factor;
    SceneLighting::Colour colour;
  } cases[] = {
      {"without a sun", nullptr, kUp, 1, {80, 90, 90}},
      {"facing it", &sun, kUp, 1, {224, 234, 254}},
      {"half in shadow", &sun, kUp, 0.5f, {152, 162, 172}},
      {"aslant", &sun, {0.6f, 0, 0.8f}, 1, {195, 205, 221}},
      {"turned away", &sun, {0, 0, -1}, 1, {80, 90, 90}},
      {"a normal far too long", &sun, {0, 0, 1e30f}, 1, {255, 255, 255}},
      {"a normal that is no number", &sun, {kNaN, 0, 0}, 1, {80, 90, 90}},
  };
  for (const Case& c : cases) {
    const SceneLighting::Colour got = SunColour(ambient, diffuse, c.sun, c.normal, c.factor);
    EXPECT_EQ(got.r, c.colour.r) << c.what;
    EXPECT_EQ(got.g, c.colour.g) << c.what;
    EXPECT_EQ(got.b, c.colour.b) << c.what;
  }
}

TEST(LitVertex, SumsTheLightsOnTheSunColourAndCapsEachChannel) {
  cLight3D warm(0, 0, 0, 3, {200, 100, 0, 0}), white(0, 0, 0, 3, {255, 255, 255, 0});
  // Each light carries one weight per vertex, and the vertex number picks both the weight and the
  // case below. For vertex 0, white adds 255 x 0.25 = 63.75, which counts as 63.
  const cLightWeightSets sets = {{&warm, {0.5f, 1e-6f, kInfinity, 0.5f}}, {&white, {0.25f, 0, 0, 0.6f}}};
  struct Case {
    SceneLighting::Colour sun, lit;
  } cases[] = {
      {{10, 20, 30}, {10 + 100 + 63, 20 + 50 + 63, 30 + 0 + 63}},
      {{10, 20, 30}, {10, 20, 30}},      // too weak to add a whole step
      {{10, 20, 30}, {255, 255, 30}},    // a vertex at the light: no overflow, and 0 x inf adds nothing
      {{100, 200, 250}, {255, 255, 255}},
  };
  for (size_t vertex = 0; vertex < 4; ++vertex) {
    const SceneLighting::Colour got = LitVertex(cases[vertex].sun, sets, vertex);
    EXPECT_EQ(got.r, cases[vertex].lit.r) << vertex;
    EXPECT_EQ(got.g, cases[vertex].lit.g) << vertex;
    EXPECT_EQ(got.b, cases[vertex].lit.b) << vertex;
  }
}

TEST(LitVertex, AHairFromALightFacingItIsAtFullStrength) {
  cLight3D lamp(0, 0, 0, 4, {255, 220, 150, 0});
  // The weight is about 0.05 x 16 / 1e-8 = 8e7, and times 255 that is far beyond a 32-bit int. The
  // cap has to take effect before the conversion, or the channel could come out dark instead of
  // full.
  const float weight = PointLightWeight({0, 0, -0.0001f}, kUp, 4);
  const SceneLighting::Colour got = LitVertex({80, 90, 90}, {{&lamp, {weight}}}, 0);
  EXPECT_EQ(got.r, 255);
  EXPECT_EQ(got.g, 255);
  EXPECT_EQ(got.b, 255);
}

}  // namespace
