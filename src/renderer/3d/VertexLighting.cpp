/*
 * Computes vertex colours on the CPU in two stages: SunColour gives the base from ambient and sun,
 * and LitByLights adds the point lights' current colours scaled by stored weights.
 * PointLightWeight derives a weight from geometry alone, so it does not depend on the light's
 * colour.
 */
#include "renderer/3d/VertexLighting.h"

#include <algorithm>

#include "renderer/3d/Light3D.h"

namespace {

// A channel's share held at 255 before it becomes an integer: near a light the weight has no
// bound, and the product may be infinite or, times a channel of 0, not a number.
int Share(float value) {
  if (value >= 255) return 255;
  return value > 0 ? int(value) : 0;
}

uint8_t Limited(int value) { return uint8_t(std::min(value, 255)); }

}  // namespace

SceneLighting::Colour SunColour(SceneLighting::Colour ambient, SceneLighting::Colour diffuse, const Vector3* sun,
                                const Vector3& normal, float factor) {
  if (!sun) return ambient;
  float intensity = Dot(normal, *sun) * factor;
  // The negated test also catches NaN, which fails every comparison, and turns it into 0.
  if (!(intensity > 0)) intensity = 0;
  auto channel = [intensity](uint8_t ambient, uint8_t diffuse) {
    return Limited(Share(float(diffuse) * intensity) + ambient);
  };
  return {channel(ambient.r, diffuse.r), channel(ambient.g, diffuse.g), channel(ambient.b, diffuse.b)};
}

float PointLightWeight(const Vector3& toVertex, const Vector3& normal, float radius) {
  const float squared = Dot(toVertex, toVertex);
  const float reach = radius * radius;
  // Excluding a squared distance of 0 also protects the two divisions below.
  if (!(squared > 0 && squared < reach)) return 0;
  const float facing = -Dot(normal, toVertex) / std::sqrt(squared);
  if (!(facing > 0)) return 0;
  // With radius 4, distance 2 and a normal facing the light, this is 0.05 x 16 / 4 = 0.2, so a
  // light channel of 200 adds 40.
  return 0.05f * reach / squared * facing;
}

bool LightsAnything(const std::vector<float>& weights) {
  return std::any_of(weights.begin(), weights.end(), [](float weight) { return weight > 0; });
}

SceneLighting::Colour LitByLights(const SceneLighting::Colour& sun, const cLightWeightSets& sets, size_t vertex) {
  // Summed as int, since a uint8_t would wrap past 255; the limit is applied once, after the last
  // light.
  int r = sun.r, g = sun.g, b = sun.b;
  for (const cLightWeightSet& set : sets) {
    const float weight = set.weights[vertex];
    if (!(weight > 0)) continue;
    const cLight3D::Colour& colour = set.light->colour;
    r += Share(float(colour.r) * weight);
    g += Share(float(colour.g) * weight);
    b += Share(float(colour.b) * weight);
  }
  return {Limited(r), Limited(g), Limited(b)};
}

void DropLight(cLightWeightSets& sets, const cLight3D* light) {
  auto of = [light](const cLightWeightSet& set) { return set.light == light; };
  sets.erase(std::remove_if(sets.begin(), sets.end(), of), sets.end());
}
