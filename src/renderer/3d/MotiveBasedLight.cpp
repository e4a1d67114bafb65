/*
 * Computes the vertex colours of one placed model in two stages. CalcSunLight fills a sun colour
 * per vertex and AddLight stores a weight per vertex for each point light; Combine then sums both
 * into the vertex array of the model. Sun colours and weights stay with the placement, so either
 * can change without recomputing the other, but the model shows nothing new until Combine runs.
 */
#include "renderer/3d/MotiveBasedLight.h"

#include "loaders/StaticModels.h"
#include "renderer/3d/Light3D.h"

// Every vertex starts out white, so a Combine before the first CalcSunLight draws the model fully
// sunlit.
cMotiveBasedLight::cMotiveBasedLight(cStaticModel& model, double worldX, double worldY, float z)
    : model_(model), sun_(model.VertexRecords().size(), {255, 255, 255}), worldX_(worldX), worldY_(worldY), z_(z) {}

void cMotiveBasedLight::AddLight(cLight3D* light) {
  // Differences of world positions first, so that the floats stay small and exact.
  const float dx = float(worldX_ - light->x), dy = float(worldY_ - light->y);
  // Game heights count ten to a cell: a model at z 20 and a light at z 5 lie 1.5 apart.
  const float dz = (z_ - light->z) * 0.1f;
  const std::vector<StaticModelVertex>& vertices = model_.VertexRecords();
  cLightWeightSet set{light, std::vector<float>(vertices.size())};
  for (size_t i = 0; i < vertices.size(); ++i) {
    const StaticModelVertex& v = vertices[i];
    set.weights[i] = PointLightWeight({v.x + dx, v.y + dy, v.z + dz}, {v.nx, v.ny, v.nz}, light->radius);
  }
  // Lights without effect on this model get no set, which spares Combine their sums.
  if (LightsAnything(set.weights)) sets_.push_back(std::move(set));
}

void cMotiveBasedLight::RemoveLight(const cLight3D* light) { DropLight(sets_, light); }

void cMotiveBasedLight::Combine() {
  const std::vector<StaticModelCorner>& corners = model_.Corners();
  std::vector<SceneVertex>& drawn = model_.VertexArray();
  for (size_t i = 0; i < corners.size(); ++i) {
    // Corners that share a vertex get the same colour; the drawn array runs parallel to the
    // corners, not to the vertices.
    const SceneLighting::Colour lit = LitVertex(sun_[corners[i].vertex], sets_, corners[i].vertex);
    drawn[i].r = lit.r;
    drawn[i].g = lit.g;
    drawn[i].b = lit.b;
  }
}

void cMotiveBasedLight_Entity::CalcSunLight(SceneLighting::Colour ambient, SceneLighting::Colour diffuse,
                                            const Vector3* sun) {
  const std::vector<StaticModelVertex>& vertices = model_.VertexRecords();
  for (size_t i = 0; i < vertices.size(); ++i) {
    sun_[i] = SunColour(ambient, diffuse, sun, {vertices[i].nx, vertices[i].ny, vertices[i].nz});
  }
}

cMotiveBasedLight_Tile::cMotiveBasedLight_Tile(cStaticModel& model, double worldX, double worldY, float z,
                                               std::vector<cLightNodeContainer::Node*> nodes)
    : cMotiveBasedLight(model, worldX, worldY, z), nodes_(std::move(nodes)) {}

void cMotiveBasedLight_Tile::CalcSunLight(SceneLighting::Colour ambient, SceneLighting::Colour diffuse,
                                          const Vector3* sun) {
  // The normals are read through the node pointers on each call, so the nodes must outlive this
  // object.
  for (size_t i = 0; i < nodes_.size(); ++i) sun_[i] = SunColour(ambient, diffuse, sun, nodes_[i]->normal);
}
