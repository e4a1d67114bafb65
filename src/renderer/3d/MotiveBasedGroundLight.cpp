/*
 * Keeps a sun colour for each terrain vertex and a weight set for each point light, and merges
 * both into the vertex colours. Heights and normals are read through pointers to the caller's
 * arrays, so they must be filled before AddLight or CalcSunLight. Changes to the sun or the lights
 * show only after Combine.
 */
#include "renderer/3d/MotiveBasedGroundLight.h"

#include <cmath>

#include "renderer/3d/Light3D.h"
#include "renderer/3d/OccupancyGrid.h"

cMotiveBasedGroundLight::cMotiveBasedGroundLight(int blockX, int blockY, SceneVertex* vertices, const Vector3* normals)
    : vertices_(vertices), normals_(normals), blockX_(blockX), blockY_(blockY) {
  // White stands in until CalcSunLight first runs.
  sun_.fill({255, 255, 255});
}

void cMotiveBasedGroundLight::AddLight(cLight3D* light) {
  // The light relative to the block's origin, in 64 bits until the difference is small.
  const float lightX = float(double(light->x) - 8.0 * blockX_);
  // In block 3, a light at y = 26 lies at 26 - 24 = 2.
  const float lightY = float(double(light->y) - 8.0 * blockY_);
  const float lightZ = light->z * 0.1f;
  cLightWeightSet set{light, std::vector<float>(kVertices)};
  for (int i = 0; i < kVertices; ++i) {
    const Vector3 toVertex{float(i % kSide) - lightX, float(i / kSide) - lightY, vertices_[i].z - lightZ};
    set.weights[size_t(i)] = PointLightWeight(toVertex, normals_[i], light->radius);
  }
  // A light that adds nothing to the ground leaves no set for Combine to visit.
  if (LightsAnything(set.weights)) sets_.push_back(std::move(set));
}

void cMotiveBasedGroundLight::RemoveLight(const cLight3D* light) { DropLight(sets_, light); }

void cMotiveBasedGroundLight::CalcSunLight(SceneLighting::Colour ambient, SceneLighting::Colour diffuse,
                                           const Vector3* sun, const cOccupancyGrid& grid, const cMapbuffer* buffer) {
  for (int i = 0; i < kVertices; ++i) {
    // With no sun direction nothing is traced and the factor stays 1.
    float factor = 1;
    // The height in game units, as whole as the map gave it.
    if (sun) TraceSunShadow(grid, *sun, factor, i % kSide, i / kSide, int(std::lround(vertices_[i].z * 10)), buffer);
    sun_[size_t(i)] = factor > 0 ? SunColour(ambient, diffuse, sun, normals_[i], factor) : ambient;
  }
}

void cMotiveBasedGroundLight::Combine() {
  for (int i = 0; i < kVertices; ++i) {
    const SceneLighting::Colour lit = LitVertex(sun_[size_t(i)], sets_, size_t(i));
    vertices_[i].r = lit.r;
    vertices_[i].g = lit.g;
    vertices_[i].b = lit.b;
  }
}
