#pragma once

#include <array>

#include "renderer/3d/SceneLighting.h"
#include "renderer/3d/SceneVertex.h"
#include "renderer/3d/VertexLighting.h"

class cMapbuffer;
struct cOccupancyGrid;

// The lighting of a block's terrain: the sun colour of each of its 81 vertices, darkened where
// models stand between the vertex and the sun, and the weights of the point lights near it,
// summed into the block's terrain vertices every frame the block is drawn.
class cMotiveBasedGroundLight {
 public:
  static constexpr int kSide = 9;
  static constexpr int kVertices = kSide * kSide;

  // The vertices and normals are the block's, row by row; they outlive the light set.
  cMotiveBasedGroundLight(int blockX, int blockY, SceneVertex* vertices, const Vector3* normals);

  void AddLight(cLight3D* light);
  void RemoveLight(const cLight3D* light);
  // The sun colours with the shadows of the block's grid and of the cached neighbours a march
  // reaches in the buffer; the ambient colour everywhere without a sun.
  void CalcSunLight(SceneLighting::Colour ambient, SceneLighting::Colour diffuse, const Vector3* sun,
                    const cOccupancyGrid& grid, const cMapbuffer* buffer);
  // Sun colours plus the lights into the terrain vertices; their alpha is left alone.
  void Combine();

  const SceneLighting::Colour& SunColourAt(int vertex) const { return sun_[size_t(vertex)]; }
  const cLightWeightSets& WeightSets() const { return sets_; }

 private:
  cLightWeightSets sets_;
  SceneVertex* vertices_;
  std::array<SceneLighting::Colour, kVertices> sun_;
  const Vector3* normals_;
  int blockX_, blockY_;
};
