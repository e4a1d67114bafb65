/*
 * Checks what a map block holds once it has been generated from a small fake map: terrain heights,
 * statics, walk and roof heights, water and roof fading. Tests place cells and statics first, then
 * open the tile data, and only then ask the buffer for a block, since the results are fixed by
 * what is there at that moment. House parts are the exception and join a block already made.
 */
#include "renderer/3d/MapBlock3D.h"

#include "Config.h"
#include "renderer/3d/FakeMap.h"
#include "renderer/3d/FakeShapes.h"
#include "renderer/3d/MapBuffer3D.h"

#include <gtest/gtest.h>

namespace {

const uint16_t kGrass = 3;
const uint16_t kWater = 168;
const uint16_t kFloor = 0x110;  // slabs
const uint16_t kWall = 0x111;
const uint16_t kRoof = 0x112;
const uint32_t kSurfaceFlag = 0x200;
const uint32_t kImpassableFlag = 0x40;

class MapBlockGenerate : public ::testing::Test {
 protected:
  MapBlockGenerate() : map_(4, 4) {
    map_.Fill(kGrass, 0);
    tiles_.Set(kFloor, kSurfaceFlag, 2);
    tiles_.Set(kWall, kImpassableFlag, 20);
    tiles_.Set(kRoof, kSurfaceFlag, 1);
  }

  ScopedSlabShapes shapes_;
  ScopedTileData tiles_;
  FakeMap map_;
  // Declared last, so it is destroyed first, while the map, tile data and shapes still exist.
  cMapbuffer3D buffer_;
};

TEST_F(MapBlockGenerate, WithoutAMapABlockStaysEmpty) {
  MapLoader* saved = pMapLoader;
  pMapLoader = nullptr;
  cMapblock3D block(1, 1);
  EXPECT_FALSE(block.Generate({}));
  // A failed attempt still counts as generated, and asking again fails the same way.
  EXPECT_TRUE(block.IsGenerated());
  EXPECT_FALSE(block.Generate({}));
  EXPECT_EQ(block.VertexHeight(3, 3), 0);
  pMapLoader = saved;
}

TEST_F(MapBlockGenerate, TerrainReachesIntoTheEastAndSouthNeighbours) {
  for (int i = 0; i < 8; ++i) {
    map_.SetCell(16, 8 + i, kGrass, int8_t(10 + i));  // the first column of block (2, 1)
    map_.SetCell(8 + i, 16, kGrass, int8_t(-10 - i));  // the first row of block (1, 2)
  }
  map_.SetCell(16, 16, kWater, -128);  // the south-east corner, lowered below the byte
  map_.SetCell(12, 12, kGrass, 127);
  tiles_.Open();
  cMapblock3D* block = buffer_.GetBlock(1, 1);
  // Vertex 8 lies one past the block's own cells 0 to 7, so it is world cell (16, 11), set to 10 +
  // 3.
  EXPECT_EQ(block->VertexHeight(8, 3), 13);
  EXPECT_EQ(block->VertexHeight(3, 8), -13);
  // Water is lowered by 15: -128 - 15 = -143.
  EXPECT_EQ(block->VertexHeight(8, 8), -143);
  EXPECT_EQ(block->VertexHeight(4, 4), 127);
  EXPECT_TRUE(block->SunChanged());
}

TEST_F(MapBlockGenerate, BlocksAtTheMapsEdgesReadZerosBeyondIt) {
  map_.Fill(kGrass, 40);
  tiles_.Open();
  cMapblock3D* corner = buffer_.GetBlock(3, 3);
  EXPECT_EQ(corner->VertexHeight(7, 7), 40);
  // Block 3 is the map's last, so vertex 8 would belong to a block 4 that does not exist.
  EXPECT_EQ(corner->VertexHeight(8, 2), 0);
  EXPECT_EQ(corner->VertexHeight(8, 8), 0);
  cMapblock3D* outside = buffer_.GetBlock(1000, 2);
  EXPECT_EQ(outside->VertexHeight(4, 4), 0);
  EXPECT_TRUE(outside->Statics().empty());
}

TEST_F(MapBlockGenerate, StaticsGiveWalkHeightsRoofsAndWater) {
  map_.AddStatic(10, 10, 0, kFloor);  // cell (2, 2) of block (1, 1)
  map_.AddStatic(11, 10, 0, kWall);
  map_.AddStatic(10, 10, 30, kRoof);
  map_.AddStatic(13, 13, 5, 6040);  // water, not a static
  map_.AddRecord(1, 1, {kWall, 8, 3, 0, 0, 0});      // outside the block: dropped
  map_.AddRecord(1, 1, {kWall, 255, 255, 0, 0, 0});
  map_.AddStatic(12, 12, 0, 0x900);  // no shape: dropped
  tiles_.Open();
  cMapblock3D* block = buffer_.GetBlock(1, 1);
  ASSERT_EQ(block->Statics().size(), 3u);
  EXPECT_EQ(block->Statics()[1].tileFlags, kImpassableFlag);
  EXPECT_EQ(block->Statics()[1].tileHeight, 20);

  EXPECT_EQ(block->GetWalkZ(2, 2, 0), 2);
  // From 25 the roof's top, 30 + 1, is within reach; from 0 it was not, leaving the floor's 0 + 2.
  EXPECT_EQ(block->GetWalkZ(2, 2, 25), 31);
  EXPECT_EQ(block->GetWalkZ(3, 2, 0), cMapblock3D::kWalkBlocked);
  // The wall fills 0 to 20, so at 20 it no longer blocks, but it is no surface either and the
  // grass at 0 counts.
  EXPECT_EQ(block->GetWalkZ(3, 2, 20), 0);
  EXPECT_EQ(block->GetRoofZ(0, 2, 2), 30);
  EXPECT_EQ(block->GetRoofZ(0, 3, 3), cMapblock::kNoRoof);
  EXPECT_EQ(block->CellWord(5, 5), 133u);  // its source bit gone after the spreading
  EXPECT_EQ(block->CellWord(6, 6), 133u);
}

TEST_F(MapBlockGenerate, ABlockGeneratedUnderARoofFadesItsRoofAtOnce) {
  map_.AddStatic(10, 10, 0, kFloor);
  map_.AddStatic(10, 10, 30, kRoof);
  tiles_.Open();
  // Set before the block exists: generation itself must apply the limit, fading the roof at 30 and
  // sparing the floor at 0.
  buffer_.SetRoofZ(15);
  cMapblock3D* block = buffer_.GetBlock(1, 1);
  EXPECT_EQ(block->Statics()[0].alpha, 255);
  EXPECT_EQ(block->Statics()[1].alpha, ROOF_FADE_ALPHA);
}

TEST_F(MapBlockGenerate, MultiPartsJoinTheirBlock) {
  tiles_.Open();
  cMapblock3D* block = buffer_.GetBlock(1, 2);
  // Takes world cells: block (1, 2) starts at (8, 16), so (13, 21) becomes (5, 5).
  block->AddMultiStatic(kWall, 0x33, 13, 21, 200);
  block->AddMultiStatic(0x900, 0, 13, 21, 0);  // no shape
  ASSERT_EQ(block->Statics().size(), 1u);
  const cStaticObject& part = block->Statics()[0];
  EXPECT_EQ(part.x, 5);
  EXPECT_EQ(part.y, 5);
  EXPECT_EQ(part.z, 200);  // an item z plus a part offset can leave the byte
  EXPECT_EQ(part.hue, 0x33);
  EXPECT_EQ(part.tileHeight, 20);
  // The wall starts at 200, yet it already blocks a walker standing slightly below its base.
  EXPECT_EQ(block->GetWalkZ(5, 5, 196), cMapblock3D::kWalkBlocked);
}

}  // namespace
