#pragma once

#include <cstddef>
#include <vector>

#include "renderer/3d/SceneLighting.h"
#include "renderer/3d/Vector3.h"

class cLight3D;

// The weights of one point light at every vertex of a ground or a model, computed once when the
// light comes; a flicker then only changes the light's colour.
struct cLightWeightSet {
  cLight3D* light;
  std::vector<float> weights;
};
using cLightWeightSets = std::vector<cLightWeightSet>;

// The share of a point light of radius r at a vertex with the unit normal N, where toVertex =
// vertex - light in drawn units: 0.05 r² / d² x max(0, N . the unit vector toward the light)
// inside the radius, and 0 at the light itself, beyond the radius and for what is not a number.
float PointLightWeight(const Vector3& toVertex, const Vector3& normal, float radius);

// A weight set worth keeping: one that lights at least one vertex.
bool LightsAnything(const std::vector<float>& weights);

// The sun colour of a vertex plus truncate(light channel x weight) of every set, each share
// and each sum held at 255.
SceneLighting::Colour LitByLights(const SceneLighting::Colour& sun, const cLightWeightSets& sets, size_t vertex);

// The same, inline: most of what a frame lights stands far from every lamp, and its vertices
// take their sun colours as they are.
inline SceneLighting::Colour LitVertex(const SceneLighting::Colour& sun, const cLightWeightSets& sets,
                                       size_t vertex) {
  return sets.empty() ? sun : LitByLights(sun, sets, vertex);
}

// Drops every weight set of the light.
void DropLight(cLightWeightSets& sets, const cLight3D* light);
