// The occupancy grid of a block: rasters stamped into it, and the sun's march through it and
// its cached neighbours, which darkens the terrain.

#include "renderer/3d/OccupancyGrid.h"

#include <gtest/gtest.h>

#include <climits>

#include "renderer/3d/LightFixtures.h"
#include "renderer/3d/MapBlock3D.h"

namespace {

using namespace lightfixture;

datawriter::ModelRaster Raster(uint32_t sx, uint32_t sy, uint32_t sz, int32_t ox, int32_t oy, int32_t oz,
                               uint8_t value) {
  datawriter::ModelRaster raster{sx, sy, sz, ox, oy, oz, {}};
  raster.cells.assign(size_t(sx) * sy * sz, value);
  return raster;
}

int Marked(const cOccupancyGrid& grid) {
  int marked = 0;
  for (uint8_t byte : grid.bytes) marked += byte != 0;
  return marked;
}

class SunShadow : public ::testing::Test {
 protected:
  const cStaticModelRaster& Add(const datawriter::ModelRaster& raster) {
    return shapes_.Add(next_++, RasterOnly(raster)).Raster();
  }

  ModelShapes shapes_;
  int next_ = 0x300;
};

TEST_F(SunShadow, RastersAddUpToFullInsideTheGridAndLeaveOutWhatLiesBeyond) {
  cOccupancyGrid grid;
  const cStaticModelRaster& one = Add(Raster(1, 1, 1, 0, 0, 0, 200));
  RasterStaticModel(3, grid, 2, 0, one);
  RasterStaticModel(3, grid, 2, 0, one);
  EXPECT_EQ(grid.At(6, 4, 25), 255);  // half cells, and z counted by 5 from -128
  EXPECT_EQ(Marked(grid), 1);

  // Half a cell west of the block and a row above its top: only what lies inside is marked.
  cOccupancyGrid edge;
  RasterStaticModel(0, edge, 0, 127, Add(Raster(2, 1, 2, -1, 0, 0, 50)));
  EXPECT_EQ(edge.At(0, 0, 51), 50);
  EXPECT_EQ(Marked(edge), 1);

  // Offsets of any size from the file: nothing marked, and no sum overflows.
  cOccupancyGrid far;
  RasterStaticModel(7, far, 7, -128, Add(Raster(1, 1, 1, INT_MAX, INT_MIN, INT_MAX, 9)));
  RasterStaticModel(7, far, 7, 127, Add(Raster(127, 127, 127, INT_MIN, INT_MIN, INT_MIN, 9)));
  EXPECT_EQ(Marked(far), 0);
}

TEST_F(SunShadow, AMarchThroughTwoHalfFullCellsUsesTheLightUp) {
  cOccupancyGrid grid;
  const Vector3 up{0, 0, 1};
  grid.At(8, 8, 30) = 50;
  grid.At(8, 8, 35) = 50;
  grid.At(4, 4, 30) = 50;
  struct Case {
    int x, y, z;
    float factor;
  } cases[] = {
      {4, 4, 0, 0},      // both: nothing left
      {2, 2, 0, 0.5f},   // one
      {3, 3, 0, 1},      // none
      {4, 4, 60, 1},     // above them
      {4, 4, 200, 1},    // above the grid
      {4, 4, -200, 1},   // below it
  };
  for (const Case& c : cases) {
    float factor = 1;
    TraceSunShadow(grid, up, factor, c.x, c.y, c.z, nullptr);
    EXPECT_FLOAT_EQ(factor, c.factor) << c.x << ", " << c.y << ", " << c.z;
  }

  // The terrain vertices that the marches start from: ambient, half and whole sunlight.
  cMapblock3D block(3, 3);
  MapBlockCells flat;
  for (MapCell& cell : flat) cell = {3, 0};
  block.BuildTerrain(flat, flat, flat, flat);
  block.Grid() = grid;
  const SceneLighting saved = pSceneLighting;
  pSceneLighting.sun = up;
  block.Relight();
  pSceneLighting = saved;
  const int vertices[3] = {4 * 9 + 4, 2 * 9 + 2, 3 * 9 + 3};
  const int red[3] = {80, 80 + 72, 80 + 144};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(block.GroundLight().SunColourAt(vertices[i]).r, red[i]) << vertices[i];
}

TEST_F(SunShadow, AMarchGoesOnInACachedNeighbourAndEndsWhereNoneIs) {
  CurrentMapbuffer current;
  cMapblock3D* west = current.buffer.InsertBlock(std::make_unique<cMapblock3D>(3, 3));
  cMapblock3D* east = current.buffer.InsertBlock(std::make_unique<cMapblock3D>(4, 3));
  const Vector3 eastward{1, 0, 1};  // normalised by the march
  east->Grid().At(1, 8, 27) = 150;  // two steps in
  float factor = 1;
  TraceSunShadow(west->Grid(), eastward, factor, 8, 4, 0, &current.buffer);
  EXPECT_LT(factor, 0);
  // The same march from the east block's own edge, into a block that is not cached.
  factor = 1;
  TraceSunShadow(east->Grid(), eastward, factor, 8, 4, 0, &current.buffer);
  EXPECT_FLOAT_EQ(factor, 1);
  // Nor does a march make one.
  EXPECT_EQ(current.buffer.FindBlock(5, 3), nullptr);
  // Without the buffer the march ends at the block's edge.
  factor = 1;
  TraceSunShadow(west->Grid(), eastward, factor, 8, 4, 0, nullptr);
  EXPECT_FLOAT_EQ(factor, 1);
}

TEST_F(SunShadow, ASunOfNoDirectionOrAlongTheGroundEndsTheMarch) {
  cOccupancyGrid grid;
  grid.At(0, 0, 25) = 10;
  for (const Vector3& sun : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 0, std::nanf("")}}) {
    CurrentMapbuffer current;
    for (int x = 0; x < 40; ++x) current.buffer.InsertBlock(std::make_unique<cMapblock3D>(x, 0));
    float factor = 1;
    TraceSunShadow(current.buffer.FindBlock(0, 0)->Grid(), sun, factor, 0, 0, 0, &current.buffer);
    EXPECT_LE(factor, 1);
  }
}

}  // namespace
