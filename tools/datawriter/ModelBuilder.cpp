/*
 * Turns quads and boxes into vertices, corners and triangles as they are added, but only remembers
 * the space they fill. Both shapes go through Sides, which appends the geometry and widens the
 * shared bounds min_ and max_, and then add their extent to solids_. Finish works on a copy of
 * that state to derive the bounding sphere and the raster, so it can be called again after more
 * shapes or with another raster value.
 */
#include "datawriter/ModelBuilder.h"

#include <algorithm>
#include <cmath>

namespace datawriter {

namespace {

Point3 Minus(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point3 Cross(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Distance(const Point3& a, const Point3& b) { return std::sqrt(Dot(Minus(a, b), Minus(a, b))); }

// The raster cells from a coordinate to another: two a model unit, at least one.
void CellRange(float from, float to, int& first, int& end) {
  // The small margins keep float noise from claiming an extra cell. From 0 to 1 gives first 0 and
  // end 2; a flat extent at 0.5 gives first 1 and a ceiling of 1, which the max raises to 2 so
  // that it still fills one cell.
  first = int(std::floor(from * 2 + 1e-4f));
  end = std::max(first + 1, int(std::ceil(to * 2 - 1e-4f)));
}

}  // namespace

ModelBuilder::ModelBuilder(uint32_t flags, int32_t defaultTexture) {
  model_.flags = flags;
  model_.defaultTexture = defaultTexture;
}

void ModelBuilder::Quad(const Point3 (&corners)[4], const Point3& normal, int32_t texture, bool doubleSided) {
  Sides(corners, normal, texture, doubleSided);
  Point3 low = corners[0], high = corners[0];
  for (const Point3& p : corners) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  solids_.push_back({low, high});
}

void ModelBuilder::Sides(const Point3 (&corners)[4], const Point3& normal, int32_t texture, bool doubleSided) {
  const uint32_t first = uint32_t(model_.vertices.size());
  const float lengthU = Distance(corners[0], corners[1]), lengthV = Distance(corners[0], corners[3]);
  // u runs along the edge from corner 0 to 1 and v along the edge from corner 0 to 3, so a side 3
  // long and 2 high spans 0 to 3 and 0 to 2.
  const float uv[4][2] = {{0, 0}, {lengthU, 0}, {lengthU, lengthV}, {0, lengthV}};
  for (uint32_t i = 0; i < 4; ++i) {
    const Point3& p = corners[i];
    model_.vertices.push_back({p.x, p.y, p.z, normal.x, normal.y, normal.z});
    model_.corners.push_back({first + i});
    min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z)};
    max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z)};
  }

  // The program draws the side toward (c - b) x (b - a) of a triangle a, b, c.
  const bool reversed =
      Dot(Cross(Minus(corners[2], corners[1]), Minus(corners[1], corners[0])), normal) < 0;
  // Swapping the last two corners turns a triangle over. For a top face wound (0,0), (1,0), (1,1)
  // the product points to -z against a normal of +z, so the triangles become 0, 2, 1 and 0, 3, 2.
  const uint32_t triangles[2][3] = {{0, reversed ? 2u : 1u, reversed ? 1u : 2u},
                                    {0, reversed ? 3u : 2u, reversed ? 2u : 3u}};
  for (const auto& triangle : triangles) {
    ModelFace face;
    for (int i = 0; i < 3; ++i) {
      // One index serves both tables because vertices and corners grow together, four a side.
      face.vertices[i] = face.corners[i] = first + triangle[i];
      face.u[i] = uv[triangle[i]][0];
      face.v[i] = uv[triangle[i]][1];
    }
    face.texture = texture;
    face.flags = doubleSided ? 1 : 0;
    model_.faces.push_back(face);
  }
}

void ModelBuilder::Box(const Point3& a, const Point3& b, int32_t texture, bool bottom, bool doubleSided) {
  const bool d = doubleSided;
  Sides({{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}}, {0, 0, 1}, texture, d);
  if (bottom) Sides({{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}}, {0, 0, -1}, texture, d);
  Sides({{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}}, {0, -1, 0}, texture, d);
  Sides({{a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}}, {0, 1, 0}, texture, d);
  Sides({{a.x, a.y, a.z}, {a.x, b.y, a.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z}}, {-1, 0, 0}, texture, d);
  Sides({{b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}}, {1, 0, 0}, texture, d);
  // A single solid for the whole box makes the raster fill its interior as well. The side normals
  // and the cell ranges rely on a holding the smaller coordinates.
  solids_.push_back({a, b});
}

StaticModelData ModelBuilder::Finish(uint8_t rasterValue) const {
  StaticModelData model = model_;
  const Point3 centre{(min_.x + max_.x) / 2, (min_.y + max_.y) / 2, (min_.z + max_.z) / 2};
  float radius = 0;
  // The sphere is centred on the bounds and reaches the farthest vertex: a unit cube gets a radius
  // of about 0.866.
  for (const ModelVertex& v : model.vertices) radius = std::max(radius, Distance(centre, {v.x, v.y, v.z}));
  model.sphere[0] = centre.x, model.sphere[1] = centre.y, model.sphere[2] = centre.z, model.sphere[3] = radius;

  ModelRaster raster;
  int endX, endY, endZ;
  CellRange(min_.x, max_.x, raster.offsetX, endX);
  CellRange(min_.y, max_.y, raster.offsetY, endY);
  CellRange(min_.z, max_.z, raster.offsetZ, endZ);
  raster.sizeX = uint32_t(endX - raster.offsetX);
  raster.sizeY = uint32_t(endY - raster.offsetY);
  raster.sizeZ = uint32_t(endZ - raster.offsetZ);
  raster.cells.assign(size_t(raster.sizeX) * raster.sizeY * raster.sizeZ, 0);
  for (const auto& [low, high] : solids_) {
    int x0, x1, y0, y1, z0, z1;
    CellRange(low.x, high.x, x0, x1);
    CellRange(low.y, high.y, y0, y1);
    CellRange(low.z, high.z, z0, z1);
    // A flat part at the far edge would fall one cell beyond the raster.
    auto clamp = [](int& from, int& to, int offset, uint32_t size) {
      // In a raster of cells 0 and 1, a quad at x = 1 asks for cells 2 to 3; from becomes 1 and to
      // becomes 2, so it marks the last cell.
      from = std::clamp(from, offset, offset + int(size) - 1);
      to = std::clamp(to, from + 1, offset + int(size));
    };
    clamp(x0, x1, raster.offsetX, raster.sizeX);
    clamp(y0, y1, raster.offsetY, raster.sizeY);
    clamp(z0, z1, raster.offsetZ, raster.sizeZ);
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y)
        for (int z = z0; z < z1; ++z) {
          // z runs fastest: with sizeY 2 and sizeZ 4, the cell at 1, 0, 3 from the offsets has
          // index (1 * 2 + 0) * 4 + 3 = 11.
          const size_t cell = (size_t(x - raster.offsetX) * raster.sizeY + size_t(y - raster.offsetY)) * raster.sizeZ +
                              size_t(z - raster.offsetZ);
          raster.cells[cell] = rasterValue;
        }
  }
  model.raster = raster;
  return model;
}

}  // namespace datawriter
