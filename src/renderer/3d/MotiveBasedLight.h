#pragma once

#include <vector>

#include "renderer/3d/LightNodeEnvironment.h"
#include "renderer/3d/SceneLighting.h"
#include "renderer/3d/VertexLighting.h"

class cStaticModel;

// The lighting of one placed static model (a static of a block or a world item): a sun colour
// and the point-light weights per model vertex. The model's vertex array is shared by every
// place the model stands, so a placement combines its colours into it right before the model
// adds its triangles to the scene.
class cMotiveBasedLight {
 public:
  // The model at the world cell (x, y) and the game height z; the model outlives the light set.
  cMotiveBasedLight(cStaticModel& model, double worldX, double worldY, float z);
  virtual ~cMotiveBasedLight() = default;
  cMotiveBasedLight(const cMotiveBasedLight&) = delete;
  cMotiveBasedLight& operator=(const cMotiveBasedLight&) = delete;

  // The sun colours, without shadows; the ambient colour everywhere without a sun.
  virtual void CalcSunLight(SceneLighting::Colour ambient, SceneLighting::Colour diffuse, const Vector3* sun) = 0;

  void AddLight(cLight3D* light);
  void RemoveLight(const cLight3D* light);
  // Sun colours plus the lights into the model's vertex array, each corner taking the colour
  // of its vertex; alpha is left alone.
  void Combine();

  const cStaticModel& Model() const { return model_; }
  const SceneLighting::Colour& SunColourAt(size_t vertex) const { return sun_[vertex]; }
  const cLightWeightSets& WeightSets() const { return sets_; }

 protected:
  cLightWeightSets sets_;
  cStaticModel& model_;
  std::vector<SceneLighting::Colour> sun_;
  double worldX_, worldY_;
  float z_;
};

// Lit with the model's own vertex normals: world items, multi parts and statics whose model
// does not ask for shared normals.
class cMotiveBasedLight_Entity : public cMotiveBasedLight {
 public:
  using cMotiveBasedLight::cMotiveBasedLight;
  void CalcSunLight(SceneLighting::Colour ambient, SceneLighting::Colour diffuse, const Vector3* sun) override;
};

// Lit with the smoothed normals of the light nodes where its vertices meet those of the tiles
// around it (walls, floors, roofs).
class cMotiveBasedLight_Tile : public cMotiveBasedLight {
 public:
  // One node per model vertex, from cLightNodeContainer::AssignNodes.
  cMotiveBasedLight_Tile(cStaticModel& model, double worldX, double worldY, float z,
                         std::vector<cLightNodeContainer::Node*> nodes);
  void CalcSunLight(SceneLighting::Colour ambient, SceneLighting::Colour diffuse, const Vector3* sun) override;

 private:
  std::vector<cLightNodeContainer::Node*> nodes_;
};
