// Pick rays against the faces of a static model placed in the world.

#include "loaders/StaticModels.h"

#include <gtest/gtest.h>

#include "StaticModelFiles.h"

namespace {

TEST(StaticModelRays, TheNearestFaceInFrontOfTheOriginIsHit) {
  // Two triangles over the cell's south-west half, at model heights 0 and 1.
  datawriter::StaticModelData model = Triangle(0);
  for (const datawriter::ModelVertex& v : Triangle(1).vertices) model.vertices.push_back(v);
  for (uint32_t i = 3; i < 6; ++i) model.corners.push_back({i});
  model.faces.push_back({{3, 4, 5}, {3, 4, 5}, {}, {0, 1, 0}, {0, 0, 1}, 0, 0});
  ModelFile file = ModelFile::With(model);
  ASSERT_EQ(file.Load(), "");
  cStaticModel* triangles = file.loader.GetModel(0x100);

  // The model stands at (10, 20) and game height 30: its faces are drawn at 3 and 4.
  const struct {
    const char* what;
    Vector3 origin, direction;
    bool hit;
    float distance;
  } rays[] = {
      {"down through both", {10.25f, 20.25f, 10}, {0, 0, -1}, true, 6},
      {"up through both", {10.25f, 20.25f, -2}, {0, 0, 1}, true, 5},
      {"down from between them", {10.25f, 20.25f, 3.5f}, {0, 0, -1}, true, 0.5f},
      {"up from between them", {10.25f, 20.25f, 3.5f}, {0, 0, 1}, true, 0.5f},
      {"down beside them", {10.75f, 20.75f, 10}, {0, 0, -1}, false, cStaticModel::kNoHit},
      {"up from above both", {10.25f, 20.25f, 10}, {0, 0, 1}, false, cStaticModel::kNoHit},
      {"along their planes", {5, 20.25f, 3}, {1, 0, 0}, false, cStaticModel::kNoHit},
  };
  for (const auto& ray : rays) {
    float distance = -1;
    EXPECT_EQ(triangles->RayIntersect(ray.origin, ray.direction, 10, 20, 30, distance), ray.hit) << ray.what;
    EXPECT_FLOAT_EQ(distance, ray.distance) << ray.what;
  }
}

}  // namespace
