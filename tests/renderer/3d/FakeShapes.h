#pragma once

#include "renderer/3d/RayTests.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/3d/StaticShape.h"

#include <map>
#include <memory>
#include <vector>

// A flat one-cell slab standing `height` tenths above its z: enough of a model for drawing,
// picking and roofs.
class SlabShape : public cStaticShape {
 public:
  explicit SlabShape(float height) : height_(height) {}

  Sphere BoundingSphere() const override { return {0.5f, 0.5f, height_ / 2, 0.75f + height_ / 2}; }

  void Render(SceneMaker& scene, float x, float y, float z, uint8_t alpha) override {
    SceneVertex a{0, 0, 0, 0, height_, 200, 100, 50, 255};
    SceneVertex b{1, 0, 1, 0, height_, 200, 100, 50, 255};
    SceneVertex c{0, 1, 0, 1, height_, 200, 100, 50, 255};
    SceneVertex d{1, 1, 1, 1, height_, 200, 100, 50, 255};
    // Wound as the terrain is, so that the camera's mirrored view sees the top as its front.
    scene.AddTriangle(a, c, b, 0, x, y, z, alpha);
    scene.AddTriangle(c, d, b, 0, x, y, z, alpha);
    ++renders;
  }

  bool RayIntersect(const Vector3& origin, const Vector3& direction, float x, float y, float z,
                    float& distance) override {
    const float top = z * 0.1f + height_;
    const Vector3 a{x, y, top}, b{x + 1, y, top}, c{x, y + 1, top}, d{x + 1, y + 1, top};
    float t = 0;
    distance = 100000000.0f;
    bool hit = false;
    if (RayTriangleIntersect(a, b, c, direction, origin, t)) hit = true, distance = std::min(distance, t);
    if (RayTriangleIntersect(c, b, d, direction, origin, t)) hit = true, distance = std::min(distance, t);
    return hit;
  }

  int renders = 0;

 private:
  float height_;
};

// Tiles with a slab: by default 0x100 to 0x1FF.
class SlabShapes : public cStaticShapeSource {
 public:
  explicit SlabShapes(int first = 0x100, int last = 0x1FF) : first_(first), last_(last) {}

  cStaticShape* GetShape(int tileId) override {
    if (tileId < first_ || tileId > last_) return nullptr;
    auto& shape = shapes_[tileId];
    if (!shape) shape = std::make_unique<SlabShape>(0.5f);
    return shape.get();
  }

 private:
  int first_, last_;
  std::map<int, std::unique_ptr<SlabShape>> shapes_;
};

// Puts the slab shapes in place of the static models for one test.
class ScopedSlabShapes {
 public:
  explicit ScopedSlabShapes(int first = 0x100, int last = 0x1FF) : shapes(first, last) { pStaticShapes = &shapes; }
  ~ScopedSlabShapes() { pStaticShapes = nullptr; }
  SlabShapes shapes;
};
