#pragma once

#include <cstdint>
#include <vector>

#include "datawriter/ModelWriter.h"

namespace datawriter {

struct Point3 {
  float x, y, z;
};

// Makes static models out of boxes and quads, in model units: cells in x and y, tenths of the
// game's z in height (a wall of height 20 stands 2 high). Each side gets vertices of its own
// with its normal; textures repeat once per model unit.
class ModelBuilder {
 public:
  explicit ModelBuilder(uint32_t flags = 0, int32_t defaultTexture = 0);

  // A flat four-sided face, its corners in order around it, seen from the side `normal`
  // points to (and from the other too when doubleSided).
  void Quad(const Point3 (&corners)[4], const Point3& normal, int32_t texture, bool doubleSided = false);
  // The sides of the box from min to max; the bottom only when asked for.
  void Box(const Point3& min, const Point3& max, int32_t texture, bool bottom = false, bool doubleSided = false);

  void SetLight(const ModelLight& light) { model_.light = light; }
  void SetEffect(const ModelEffect& effect) { model_.effect = effect; }

  // The model with its bounding sphere, and a raster of `rasterValue` in every cell (two a
  // map cell, five game z a cell) that a box or quad reaches into.
  StaticModelData Finish(uint8_t rasterValue) const;

 private:
  // The two triangles of a quad, without its raster.
  void Sides(const Point3 (&corners)[4], const Point3& normal, int32_t texture, bool doubleSided);

  StaticModelData model_;
  Point3 min_{1e9f, 1e9f, 1e9f}, max_{-1e9f, -1e9f, -1e9f};
  std::vector<std::pair<Point3, Point3>> solids_;
};

}  // namespace datawriter
