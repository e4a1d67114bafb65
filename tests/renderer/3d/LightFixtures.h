#pragma once

// Static models made in memory for the lighting tests, a map buffer that is the current one,
// and the flat land they stand on.

#include <map>
#include <memory>

#include "datawriter/ModelBuilder.h"
#include "datawriter/ModelWriter.h"
#include "loaders/StaticModels.h"
#include "loaders/StaticTextureLoader.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/LightManager.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"
#include "renderer/3d/StaticShape.h"

namespace lightfixture {

constexpr int kLamp = 0x200;    // a post with a steady light of radius 4 at 2.6 above its cell's middle
constexpr int kWall = 0x201;    // a wall piece of a cell, 2 high, lit with shared normals
constexpr int kTower = 0x202;   // a solid pillar of half a cell, 6 high, that casts a shadow
constexpr int kChest = 0x203;   // a small box, lit as an entity
constexpr int kReacher = 0x204; // a wall piece reaching half a cell west of its cell
constexpr uint8_t kLampRed = 255, kLampGreen = 220, kLampBlue = 150;
constexpr float kLampHeight = 2.6f, kLampRadius = 4;

inline datawriter::StaticModelData Box(const datawriter::Point3& min, const datawriter::Point3& max, uint32_t flags) {
  datawriter::ModelBuilder model(flags);
  model.Box(min, max, 0);
  return model.Finish(100);
}

inline datawriter::StaticModelData Lamp() {
  datawriter::ModelBuilder model;
  model.Box({0.45f, 0.45f, 0}, {0.55f, 0.55f, 2.4f}, 0);
  datawriter::ModelLight light;
  light.x = 0.5f, light.y = 0.5f, light.z = kLampHeight;
  light.radius = kLampRadius;
  light.red = kLampRed, light.green = kLampGreen, light.blue = kLampBlue;
  model.SetLight(light);
  // A thin post: no shadow worth marking.
  datawriter::StaticModelData data = model.Finish(0);
  data.raster.reset();
  return data;
}

// A model of one triangle whose corners all lie at the point with the normal: one light node.
inline datawriter::StaticModelData Point(const datawriter::Point3& at, const datawriter::Point3& normal) {
  datawriter::StaticModelData data;
  for (uint32_t i = 0; i < 3; ++i) {
    data.vertices.push_back({at.x, at.y, at.z, normal.x, normal.y, normal.z});
    data.corners.push_back({i});
  }
  data.faces.push_back({{0, 1, 2}, {0, 1, 2}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0});
  return data;
}

// A model of nothing but a raster.
inline datawriter::StaticModelData RasterOnly(const datawriter::ModelRaster& raster) {
  datawriter::StaticModelData data;
  data.raster = raster;
  return data;
}

// The models of the tiles above, standing in for the model file while it lives.
class ModelShapes : public cStaticShapeSource {
 public:
  ModelShapes() {
    saved_ = pStaticShapes;
    pStaticShapes = this;
    Add(kLamp, Lamp());
    Add(kWall, Box({0, 0, 0}, {1, 1, 2}, 1));
    Add(kTower, Box({0.25f, 0.25f, 0}, {0.75f, 0.75f, 6}, 0));
    Add(kChest, Box({0.2f, 0.2f, 0}, {0.8f, 0.8f, 0.5f}, 0));
    Add(kReacher, Box({-0.5f, 0, 0}, {1, 1, 2}, 1));
  }
  ~ModelShapes() override { pStaticShapes = saved_; }

  cStaticModel& Add(int tile, const datawriter::StaticModelData& data) {
    models_[tile] = std::make_unique<cStaticModel>(&textures_, datawriter::EncodeModelStream(data));
    return *models_[tile];
  }
  cStaticModel* Model(int tile) const {
    auto found = models_.find(tile);
    return found == models_.end() ? nullptr : found->second.get();
  }
  cStaticShape* GetShape(int tile) override { return Model(tile); }

 private:
  cStaticTextureLoader textures_;
  std::map<int, std::unique_ptr<cStaticModel>> models_;
  cStaticShapeSource* saved_ = nullptr;
};

// A map buffer that is the current one while it lives; its blocks go first, with their lights.
struct CurrentMapbuffer {
  CurrentMapbuffer() { pMapbuffer = &buffer; }
  ~CurrentMapbuffer() {
    buffer.Clear();
    pMapbuffer = nullptr;
    pLightManager.Clear();
  }
  cMapbuffer3D buffer;
};

}  // namespace lightfixture
