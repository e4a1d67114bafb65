/*
 * Checks map blocks built from the demo world against the map and tile data they come from. The
 * fixture opens the world on disk and puts a block buffer over it. GetBlock then builds a block
 * from the current loaders, and the tests compare its vertices, walk heights and roofs with the
 * raw cells and static heights. The last test moves the global camera instead and counts which
 * cached blocks FreeBuffer lets go.
 */
#include "renderer/3d/MapBlock3D.h"

#include "renderer/3d/Camera.h"
#include "renderer/3d/DemoWorldOnDisk.h"
#include "renderer/3d/MapBuffer3D.h"

#include <gtest/gtest.h>

namespace {

// The demo world's building: walls around a floor at z 12, its roof 20 above.
const int kBuildingX0 = 90, kBuildingY0 = 104;
const int kGroundZ = 12;

bool IsWater(uint16_t tile) { return (tile >= 168 && tile <= 171) || tile == 310 || tile == 311; }

// The demo world on disk, read through the map and tile-data loaders, with its static models.
class DemoWorldBlocks : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(world_.map, nullptr) << world_.error; }

  // Gives -1 for a tile without a record, so a floor on such a tile would come out at 12 - 1 = 11
  // and fail the check against kGroundZ.
  int TileHeight(int tile) {
    TileDataStaticEntry entry;
    return pTileDataLoader.LoadStaticTileData(uint32_t(tile), &entry) ? entry.height : -1;
  }

  // Declared before the buffer, so that the buffer and its blocks are destroyed while the loaders
  // are still open.
  DemoWorldOnDisk world_;
  cMapbuffer3D buffer_;
};

TEST_F(DemoWorldBlocks, EveryBlockHasTheHeightsAndWaterOfItsCells) {
  int waterCells = 0;
  for (int by = 0; by < datawriter::DemoWorld::kHeightBlocks; by += 5) {
    for (int bx = 0; bx < datawriter::DemoWorld::kWidthBlocks; bx += 3) {
      cMapblock3D* block = buffer_.GetBlock(bx, by);
      ASSERT_NE(block, nullptr);
      MapBlockCells cells;
      world_.map->LoadMapBlock(bx, by, cells);
      for (int i = 0; i < 64; ++i) {
        const int x = i % 8, y = i / 8;
        const bool water = IsWater(cells[i].tile);
        // A water vertex lies 15 below its cell's z, while the cell word keeps the surface itself,
        // moved up by 128 so that it is not negative: z -5 gives vertex -20 and word 123.
        EXPECT_EQ(block->VertexHeight(x, y), cells[i].z - (water ? 15 : 0)) << bx << ", " << by << " cell " << i;
        if (water) {
          EXPECT_EQ(block->CellWord(x, y), uint32_t(cells[i].z + 128));
          ++waterCells;
        }
      }
    }
  }
  EXPECT_GT(waterCells, 64);  // the sea to the east
}

TEST_F(DemoWorldBlocks, TheBuildingGivesWalkHeightsAndARoof) {
  cMapblock3D* block = buffer_.GetBlock(kBuildingX0 / 8, kBuildingY0 / 8);
  ASSERT_NE(block, nullptr);
  ASSERT_FALSE(block->Statics().empty());
  // World cell to cell within the block: (92, 106) becomes (4, 2) in block (11, 13).
  auto cell = [](int worldX, int worldY) { return std::pair{worldX & 7, worldY & 7}; };

  const auto [floorX, floorY] = cell(kBuildingX0 + 2, kBuildingY0 + 2);
  int floorTop = -1;
  for (const cStaticObject& object : block->Statics()) {
    if (object.x == floorX && object.y == floorY && object.z == kGroundZ) floorTop = kGroundZ + TileHeight(object.tileId);
  }
  ASSERT_GE(floorTop, kGroundZ);
  EXPECT_EQ(block->GetWalkZ(floorX, floorY, kGroundZ), floorTop);
  EXPECT_EQ(block->GetRoofZ(kGroundZ, floorX, floorY), kGroundZ + 20);

  const auto [wallX, wallY] = cell(kBuildingX0, kBuildingY0 + 1);
  EXPECT_EQ(block->GetWalkZ(wallX, wallY, kGroundZ), cMapblock3D::kWalkBlocked);
  // Above the roof there is no roof.
  EXPECT_EQ(block->GetRoofZ(kGroundZ + 20, floorX, floorY), cMapblock::kNoRoof);
}

TEST_F(DemoWorldBlocks, LeavingTheAreaDropsOneFarBlockPerFrame) {
  const Camera saved = pCamera;
  pCamera.blockX = pCamera.blockY = 10;
  // Asks for 16 x 16 blocks, columns and rows 2 to 17. Building them also caches the neighbours
  // around, 1 to 18, hence 18 x 18 = 324.
  for (int dy = -8; dy < 8; ++dy)
    for (int dx = -8; dx < 8; ++dx) buffer_.GetBlock(10 + dx, 10 + dy);
  const size_t cached = buffer_.BlockCount();
  EXPECT_EQ(cached, 18u * 18u);  // the view and its rim of empty neighbours
  buffer_.FreeBuffer(10);
  EXPECT_EQ(buffer_.BlockCount(), cached);

  pCamera.blockX = 30;  // the player has walked far east
  // Column 18, the nearest one cached, is now 12 blocks from the camera and so beyond the distance
  // of 10. Still, one call frees a single block.
  for (size_t frame = 1; frame <= 5; ++frame) {
    buffer_.FreeBuffer(10);
    EXPECT_EQ(buffer_.BlockCount(), cached - frame);
  }
  pCamera = saved;
}

}  // namespace
