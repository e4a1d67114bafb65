// One frame of the demo world, as the game draws it once the network client has started the
// game: probes where the camera projects known cells and models, picking at those pixels, and
// screenshots under build/screenshots for a person to look at.

#include "WorldFrame.h"

#include "datawriter/DemoStaticModels.h"
#include "loaders/StaticModelLoader.h"
#include "renderer/TextureBuffer.h"

namespace {

using datawriter::DemoStaticTexture;
using datawriter::DemoStaticTextureColor;
using datawriter::DemoWorld;

TEST_F(WorldFrame, ShowsTerrainAndWaterWhereTheCameraPutsThemAndPicksTheirCells) {
  const int y = datawriter::DemoWorld::kStartY;
  const int shore = ShoreAt(150, y);
  pGame.SetPosition(shore, y, 0);
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_frame_shore");

  const int landX = shore - 3, waterX = shore + 3;
  int px = 0, py = 0;
  ASSERT_TRUE(PixelOf(landX + 0.5f, y + 0.5f, float(CellZ(landX, y)), px, py));
  EXPECT_TRUE(ColourNear(window_->Pixel(px, py), LitGround(landX, y), 12)) << "land at " << px << "," << py;
  int pickedX = -1, pickedY = -1, pickedZ = -1;
  ASSERT_TRUE(renderer_->PickPosition(px, HEIGHT - 1 - py, 1000, pickedX, pickedY, pickedZ));
  EXPECT_EQ(pickedX, landX);
  EXPECT_EQ(pickedY, y);
  EXPECT_EQ(pickedZ, CellZ(landX, y));

  ASSERT_TRUE(PixelOf(waterX + 0.5f, y + 0.5f, -5, px, py));
  const uint32_t water = window_->Pixel(px, py);
  // 200/255 of the water image over the sea floor.
  EXPECT_GE(testsupport::Blue(water), 200) << std::hex << water;
  EXPECT_LE(testsupport::Red(water), 56) << std::hex << water;
  EXPECT_LE(testsupport::Green(water), 56) << std::hex << water;
  // Picking goes through the water to the sea floor.
  ASSERT_TRUE(PixelOf(waterX + 0.5f, y + 0.5f, float(CellZ(waterX, y)), px, py));
  ASSERT_TRUE(renderer_->PickPosition(px, HEIGHT - 1 - py, 1000, pickedX, pickedY, pickedZ));
  EXPECT_EQ(pickedX, waterX);
  EXPECT_EQ(pickedY, y);
  EXPECT_EQ(pickedZ, -20);  // the floor lies 15 below the water at -5
}

// The view the game starts with: the start cell lies under the middle of the window.
TEST_F(WorldFrame, StartViewLooksAtTheStartCell) {
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_frame_start");
  const int x = STARTX, y = STARTY;
  int px = 0, py = 0;
  ASSERT_TRUE(PixelOf(x + 0.5f, y + 0.5f, float(CellZ(x, y)), px, py));
  EXPECT_NEAR(px, WIDTH / 2, WIDTH / 8);
  EXPECT_NEAR(py, HEIGHT / 2, HEIGHT / 8);
  EXPECT_TRUE(ColourNear(window_->Pixel(px, py), LitGround(x, y), 12));
  int pickedX = -1, pickedY = -1, pickedZ = -1;
  ASSERT_TRUE(renderer_->PickPosition(px, HEIGHT - 1 - py, 1000, pickedX, pickedY, pickedZ));
  EXPECT_EQ(pickedX, x);
  EXPECT_EQ(pickedY, y);
}

// The view range runs from -distance to distance - 1 blocks around the camera's block.
TEST_F(WorldFrame, DrawsTheBlocksOfTheViewRangeOnly) {
  renderer_->DrawFrame();
  const int range = renderer_->GetViewDistance();
  const int bx = pCamera.blockX, by = pCamera.blockY;
  ASSERT_GE(bx - range - 1, 0);
  ASSERT_LT(by + range, datawriter::DemoWorld::kHeightBlocks);
  auto generated = [](int x, int y) {
    const cMapblock3D* block = pMapbuffer->FindBlock(x, y);
    return block && block->IsGenerated();
  };
  for (int d : {-range, range - 1}) {
    EXPECT_TRUE(generated(bx + d, by)) << d;
    EXPECT_TRUE(generated(bx, by + d)) << d;
  }
  for (int d : {-range - 1, range}) {
    EXPECT_FALSE(generated(bx + d, by)) << d;
    EXPECT_FALSE(generated(bx, by + d)) << d;
  }
}

// Looking up toward the horizon: the sky box above it, nothing to pick there.
TEST_F(WorldFrame, ShowsTheSkyWhereNothingIsAndPicksNothingThere) {
  pCamera.Rotate(-90, 0, 0);  // as far up as the camera turns
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_frame_horizon");
  EXPECT_TRUE(ColourNear(window_->Pixel(100, 470), 0x0000C0, 3));  // the west face
  int x = 7, y = 8, z = 9;
  EXPECT_FALSE(renderer_->PickPosition(100, 9, 1000, x, y, z));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(z, 9);
}

// The far edge of the drawn blocks lies beyond the fog's end: between the sky and the near
// terrain the ground shows the fog's colour, black until a server sets another.
TEST_F(WorldFrame, FarTerrainFadesIntoTheFog) {
  pStaticShapes = nullptr;  // the terrain alone: no tree stands between the sky and the ground
  pCamera.Rotate(-90, 0, 0);
  renderer_->DrawFrame();
  int y = HEIGHT - 1;
  while (y > 0 && ColourNear(window_->Pixel(100, y), 0x0000C0, 3)) --y;
  ASSERT_GT(y, HEIGHT / 2) << "no ground below the sky";
  EXPECT_TRUE(ColourNear(window_->Pixel(100, y - 1), 0x000000, 8)) << "row " << y - 1;
  EXPECT_FALSE(ColourNear(window_->Pixel(100, HEIGHT / 4), 0x000000, 8)) << "the near ground is fogged too";
}

// The building, the lamp and the trees stand as models, in the colours of the model file's
// textures lit by their vertices.
TEST_F(WorldFrame, ShowsWallsRoofsAndTreesAsModelsAndPicksAWall) {
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_frame_models");
  const uint32_t stone = DemoStaticTextureColor(DemoStaticTexture::kStone);
  const uint32_t roof = DemoStaticTextureColor(DemoStaticTexture::kRoof);
  const int wallX = DemoWorld::kBuildingX0 + 1, wallY = DemoWorld::kBuildingY1;
  // Half way up the south face of a wall of the building.
  int px = 0, py = 0;
  const float ground = DemoWorld::kGroundZ, face = wallY + 1.0f;
  ASSERT_TRUE(PixelOf(wallX + 0.5f, wallY + 1.01f, ground + 10, px, py));
  EXPECT_TRUE(LitByCorners(window_->Pixel(px, py), stone,
                           {{float(wallX), face, ground}, {wallX + 1.0f, face, ground},
                            {float(wallX), face, ground + 20}, {wallX + 1.0f, face, ground + 20}},
                           6))
      << "wall at " << px << "," << py;
  int pickedX = -1, pickedY = -1, pickedZ = -1;
  ASSERT_TRUE(renderer_->PickPosition(px, HEIGHT - 1 - py, 1000, pickedX, pickedY, pickedZ));
  EXPECT_EQ(pickedX, wallX);
  EXPECT_EQ(pickedY, wallY);
  EXPECT_EQ(pickedZ, DemoWorld::kGroundZ + 20);  // the wall's z plus its height in the tile data
  // The top of the roof over the middle of the building.
  const float middleX = DemoWorld::kBuildingX0 + 4.0f, middleY = DemoWorld::kBuildingY0 + 4.0f, top = ground + 23;
  ASSERT_TRUE(PixelOf(middleX + 0.5f, middleY + 0.5f, top, px, py));
  EXPECT_TRUE(LitByCorners(window_->Pixel(px, py), roof,
                           {{middleX, middleY, top}, {middleX + 1, middleY, top}, {middleX, middleY + 1, top},
                            {middleX + 1, middleY + 1, top}},
                           6))
      << "roof at " << px << "," << py;

  // The trunk of the tree nearest to the focus, low enough to be clear of its crown.
  const int focusX = ShoreAt(150, DemoWorld::kStartY), focusY = DemoWorld::kStartY;
  pGame.SetPosition(focusX, focusY, 0);
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_frame_trees");
  float nearest = 1e9f;
  Vector3 trunk;
  for (int by = focusY / 8 - 2; by <= focusY / 8 + 2; ++by) {
    for (int bx = focusX / 8 - 2; bx <= focusX / 8 + 2; ++bx) {
      for (const cStaticObject& object : pMapbuffer->GetBlock(bx, by)->Statics()) {
        const float x = bx * 8 + object.x + 0.5f, y = by * 8 + object.y + 0.5f;
        int sx = 0, sy = 0;
        if (object.tileId != DemoWorld::kTrunk || std::hypot(x - focusX, y - focusY) >= nearest ||
            !PixelOf(x, y, object.z + 2.0f, sx, sy))
          continue;
        nearest = std::hypot(x - focusX, y - focusY);
        px = sx, py = sy;
        trunk = {float(bx * 8 + object.x), float(by * 8 + object.y), float(object.z)};
      }
    }
  }
  ASSERT_LT(nearest, 1e9f) << "no tree in view";
  // Whichever side of the trunk faces the camera: the corners of them all.
  const float x0 = trunk.x + 0.4f, x1 = trunk.x + 0.6f, y0 = trunk.y + 0.4f, y1 = trunk.y + 0.6f;
  const float z0 = trunk.z, z1 = trunk.z + 20;
  EXPECT_TRUE(LitByCorners(window_->Pixel(px, py), DemoStaticTextureColor(DemoStaticTexture::kWood),
                           {{x0, y0, z0}, {x1, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x0, y0, z1}, {x1, y0, z1},
                            {x0, y1, z1}, {x1, y1, z1}},
                           6))
      << "trunk at " << px << "," << py;
}

// The land tile that the model file's name table names is drawn with the file's texture,
// which the ground cache never holds.
TEST_F(WorldFrame, TheMeadowShowsTheModelFilesTexture) {
  renderer_->DrawFrame();
  int meadowX = -1;
  const int y = DemoWorld::kStartY + 1;
  int px = 0, py = 0;
  for (int x = DemoWorld::kStartX; x < DemoWorld::kStartX + 4 && meadowX < 0; ++x) {
    if (pMapbuffer->GetBlock(x / 8, y / 8)->CellTile(x % 8, y % 8) == DemoWorld::kMeadow) meadowX = x;
  }
  ASSERT_GE(meadowX, 0);
  ASSERT_TRUE(PixelOf(meadowX + 0.5f, y + 0.5f, float(CellZ(meadowX, y)), px, py));
  EXPECT_TRUE(ColourNear(window_->Pixel(px, py), LitGround(meadowX, y), 12)) << "meadow at " << px << "," << py;
  EXPECT_EQ(pTextureBuffer.GroundCache().Get(DemoWorld::kMeadow), nullptr);
  EXPECT_NE(pTextureBuffer.GroundCache().Get(DemoWorld::kGrass), nullptr);
  EXPECT_EQ(pTextureBuffer.GetGroundTexture(DemoWorld::kMeadow), pStaticModelLoader.GetTexture(DemoWorld::kMeadow));
}

}  // namespace
