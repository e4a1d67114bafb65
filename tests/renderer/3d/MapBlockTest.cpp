#include "renderer/3d/MapBlock3D.h"

#include "renderer/3d/FakeMap.h"
#include "renderer/3d/FakeShapes.h"
#include "renderer/3d/Frustum.h"
#include "renderer/3d/Matrix.h"
#include "renderer/3d/TestProjection.h"
#include "renderer/Fader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const int kGrass = 3;
const int kWater = 168;
const int kSurface = 0x120;     // a slab
const int kWall = 0x121;        // a slab
const int kStep = 0x122;        // a slab
const int kWaterStatic = 6040;
const int kNoShape = 0x300;

struct Cells {
  MapBlockCells cells;
  explicit Cells(int tile = kGrass, int z = 0) {
    for (MapCell& cell : cells) cell = {uint16_t(tile), int8_t(z)};
  }
  Cells& Set(int x, int y, int tile, int z) {
    cells[y * 8 + x] = {uint16_t(tile), int8_t(z)};
    return *this;
  }
};

StaticRecord Static(int tile, int x, int y, int z, int hue = 0) {
  return {uint16_t(tile), uint8_t(x), uint8_t(y), int8_t(z), uint16_t(hue), 0};
}

// Block (10, 10) of flat grass at z 0.
struct FlatBlock : cMapblock3D {
  FlatBlock() : cMapblock3D(10, 10) {
    Cells flat(kGrass, 0);
    BuildTerrain(flat.cells, flat.cells, flat.cells, flat.cells);
  }
};

TEST(MapBlockTerrain, CellsAreClassifiedAndWaterLowered) {
  Cells own;
  own.Set(0, 0, kWater, 0).Set(3, 0, 80, 12).Set(5, 5, 311, -128).Set(7, 7, 0x1234, 127);
  Cells east(kGrass, 20), south(kGrass, 30), southEast(kWater, 40);
  cMapblock3D block(10, 10);
  block.BuildTerrain(own.cells, east.cells, south.cells, southEast.cells);

  EXPECT_EQ(block.VertexHeight(0, 0), -15);
  EXPECT_EQ(block.CellTile(0, 0), 22);
  EXPECT_EQ(block.CellWord(0, 0), 128u | cMapblock3D::kWaterSource);
  EXPECT_EQ(block.CellTile(3, 0), 22);  // drawn with texture 22 at its own height
  EXPECT_EQ(block.VertexHeight(3, 0), 12);
  EXPECT_EQ(block.CellWord(3, 0), 0u);
  EXPECT_EQ(block.VertexHeight(5, 5), -143);  // below the signed byte: kept, not wrapped
  EXPECT_EQ(block.CellWord(5, 5), 0u | cMapblock3D::kWaterSource);
  EXPECT_EQ(block.VertexHeight(7, 7), 127);
  EXPECT_EQ(block.CellTile(7, 7), 0x1234);
  EXPECT_EQ(block.CellWord(7, 7), cMapblock3D::kPlainLand);
  // The ninth row and column come from the neighbours, lowered for water the same way.
  EXPECT_EQ(block.VertexHeight(8, 3), 20);
  EXPECT_EQ(block.VertexHeight(3, 8), 30);
  EXPECT_EQ(block.VertexHeight(8, 8), 25);

  const SceneVertex& v = block.TerrainVertex(7, 7);
  EXPECT_FLOAT_EQ(v.x, 7);
  EXPECT_FLOAT_EQ(v.u, 7);
  EXPECT_FLOAT_EQ(v.z, 12.7f);
  EXPECT_EQ(v.a, 255);

  const Sphere& sphere = block.TerrainSphere();
  EXPECT_FLOAT_EQ(sphere.z, (-143 + 127) * 0.05f);
  EXPECT_NEAR(sphere.radius, std::sqrt((-14.3f - sphere.z) * (-14.3f - sphere.z) + 32), 1e-4);
}

TEST(MapBlockTerrain, NormalsAndSunColours) {
  FlatBlock block;
  EXPECT_FLOAT_EQ(block.VertexNormal(4, 4).z, 1);
  // ambient (80, 90, 90) + diffuse (144, 144, 164) x 0.6, truncated.
  const SceneVertex& v = block.TerrainVertex(4, 4);
  EXPECT_EQ(v.r, 166);
  EXPECT_EQ(v.g, 176);
  EXPECT_EQ(v.b, 188);

  // A slope rising to the east turns the normals west: the sun, from the east, lights less.
  Cells slope;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) slope.Set(x, y, kGrass, x * 10);
  Cells east;
  for (int y = 0; y < 8; ++y) east.Set(0, y, kGrass, 80).Set(1, y, kGrass, 90);
  cMapblock3D sloped(0, 0);
  sloped.BuildTerrain(slope.cells, east.cells, slope.cells, east.cells);
  EXPECT_LT(sloped.VertexNormal(2, 2).x, 0);
  EXPECT_NEAR(Length(sloped.VertexNormal(8, 2)), 1, 1e-5);
}

TEST(MapBlockTerrain, WaterSpreadsOneRingOntoLand) {
  Cells own;
  own.Set(3, 3, kWater, 0).Set(0, 7, kWater, -20);
  cMapblock3D block(10, 10);
  block.BuildTerrain(own.cells, own.cells, own.cells, own.cells);
  block.SpreadWater();
  EXPECT_EQ(block.CellWord(3, 3), 128u);
  for (auto [x, y] : {std::pair{2, 2}, {4, 2}, {2, 4}, {4, 4}, {3, 2}}) {
    EXPECT_EQ(block.CellWord(x, y), 128u) << x << ", " << y;  // a surface at 0 over the land
  }
  EXPECT_EQ(block.CellWord(5, 5), cMapblock3D::kPlainLand);  // one ring only
  EXPECT_EQ(block.CellWord(1, 6), 108u);                     // the corner spreads inside the block
  EXPECT_EQ(block.CellWord(0, 7), 108u);
  EXPECT_TRUE(block.HasWater());
  EXPECT_FALSE(FlatBlock().HasWater());  // drawing passes it over
}

class MapBlockStatics : public ::testing::Test {
 protected:
  MapBlockStatics() {
    tiles_.Set(kSurface, 0x200, 2);
    tiles_.Set(kWall, 0x40, 10);
    tiles_.Set(kStep, 0x200, 7);
    tiles_.Open();
  }
  ScopedSlabShapes shapes_;
  ScopedTileData tiles_;
  FlatBlock block_;
};

TEST_F(MapBlockStatics, RecordsOutsideTheBlockWaterAndShapelessTilesAreNotKept) {
  block_.AddStatic(Static(kSurface, 8, 0, 0, 0));
  block_.AddStatic(Static(kSurface, 0, 200, 0, 0));
  block_.AddStatic(Static(kNoShape, 1, 1, 0, 0));
  block_.AddStatic(Static(kWaterStatic, 6, 2, 5, 0));
  EXPECT_TRUE(block_.Statics().empty());
  EXPECT_EQ(block_.CellWord(6, 2), (5u + 128) | cMapblock3D::kWaterSource);
  block_.SpreadWater();
  EXPECT_EQ(block_.CellWord(7, 3), 133u);

  block_.AddStatic(Static(kStep, 2, 3, 40, 0x21));
  ASSERT_EQ(block_.Statics().size(), 1u);
  const cStaticObject& object = block_.Statics()[0];
  EXPECT_EQ(object.blockX, 10);
  EXPECT_EQ(object.tileFlags, 0x200u);
  EXPECT_EQ(object.tileHeight, 7);
  EXPECT_EQ(object.hue, 0x21);
  EXPECT_EQ(object.alpha, 255);
  EXPECT_FLOAT_EQ(object.sphere.x, 2.5f);
  EXPECT_FLOAT_EQ(object.sphere.z, 4.25f);
}

TEST_F(MapBlockStatics, WalkHeights) {
  block_.AddStatic(Static(kSurface, 1, 1, 3, 0));  // a surface whose top is 5
  block_.AddStatic(Static(kWall, 2, 2, 0, 0));     // impassable from 0 to 10
  struct Case {
    int x, y, z, expected;
  } cases[] = {
      {1, 1, 0, 5},     {1, 1, -10, 0},  // the top is out of reach from -10
      {2, 2, -6, 0},    {2, 2, -5, 255},  {2, 2, 9, 255}, {2, 2, 10, 0},
      {0, 0, 0, 0},     {8, 0, 0, 255},   {0, -1, 0, 255}, {3, 3, 100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(block_.GetWalkZ(c.x, c.y, c.z), c.expected) << c.x << ", " << c.y << " from " << c.z;
  }
}

TEST_F(MapBlockStatics, RoofsAndFades) {
  for (int z : {10, 30, 25}) block_.AddStatic(Static(kSurface, 4, 4, z, 0));
  EXPECT_EQ(block_.GetRoofZ(20, 4, 4), 25);
  EXPECT_EQ(block_.GetRoofZ(30, 4, 4), cMapblock::kNoRoof);
  EXPECT_EQ(block_.GetRoofZ(0, 3, 4), cMapblock::kNoRoof);

  block_.SetAlpha(false, 25, 1);  // at or above 25
  EXPECT_EQ(block_.Statics()[0].alpha, 255);
  EXPECT_EQ(block_.Statics()[1].alpha, 1);
  EXPECT_EQ(block_.Statics()[2].alpha, 1);

  cFader fadeIn;
  fadeIn.currentAlpha = 127.6f;
  EXPECT_EQ(block_.SetFader(25, 1, &fadeIn, false), 2);
  EXPECT_EQ(block_.SetFader(25, 1, &fadeIn, true), 0);  // the one below has alpha 255
  block_.FinishFader(&fadeIn);
  EXPECT_EQ(block_.Statics()[1].alpha, 128);
  EXPECT_EQ(block_.Statics()[1].fader, nullptr);
}

// The flat block 10, 10 seen from above: the camera hangs over cell (x, y) of the block.
struct RayFromAbove {
  Vector3 origin, direction;
  RayFromAbove(float x, float y) : origin{x, y, 20}, direction{0, 0, -1} {}
};

TEST_F(MapBlockStatics, GroundPicksTheCellUnderTheRayInFrontOfIt) {
  cMapblock3D hill(3, 4);
  Cells cells(kGrass, 30);
  hill.BuildTerrain(cells.cells, cells.cells, cells.cells, cells.cells);
  RayFromAbove ray(16 + 3.3f, 8 + 5.6f);  // the block drawn two blocks east and one south
  float distance = 0;
  int z = -1;
  EXPECT_EQ(hill.PickGround(ray.origin, ray.direction, distance, 16, 8, z), 3 + 5 * 8);
  EXPECT_EQ(z, 30);
  EXPECT_NEAR(distance, 20 - 3, 1e-4);

  // Pointing away from the ground, nothing is hit, however near the ground lies behind.
  distance = 0;
  EXPECT_EQ(hill.PickGround(ray.origin, {0, 0, 1}, distance, 16, 8, z), cMapblock3D::kNoGround);
  EXPECT_EQ(distance, 1000000);
  EXPECT_EQ(hill.PickGround(ray.origin, ray.direction, distance, 0, 0, z), cMapblock3D::kNoGround);
}

TEST_F(MapBlockStatics, StaticPickTakesTheNearestVisibleOneBelowTheLimit) {
  block_.AddStatic(Static(kSurface, 2, 2, 0, 0));
  block_.AddStatic(Static(kSurface, 2, 2, 40, 0));
  block_.AddStatic(Static(kSurface, 5, 5, 0, 0));
  RayFromAbove ray(2.5f, 2.5f);
  float distance = -1;
  EXPECT_EQ(block_.PickStatic(ray.origin, ray.direction, distance, 0, 0, 100), &block_.Statics()[1]);
  EXPECT_NEAR(distance, 20 - 4.5f, 1e-4);
  EXPECT_EQ(block_.PickStatic(ray.origin, ray.direction, distance, 0, 0, 39), &block_.Statics()[0]);
  block_.Statics()[0].alpha = 254;  // fading statics are not picked
  distance = -1;
  EXPECT_EQ(block_.PickStatic(ray.origin, ray.direction, distance, 0, 0, 39), nullptr);
  EXPECT_EQ(distance, -1);  // untouched without a hit
  // The offset moves the block: the static at (5, 5) drawn one block west.
  EXPECT_EQ(block_.PickStatic(RayFromAbove(-3 + 0.5f, 5.5f).origin, ray.direction, distance, -8, 0, 100),
            &block_.Statics()[2]);
}

}  // namespace
