// One frame of the demo world, as the game draws it once the network client has started the
// game: probes where the camera projects known cells, picking at those pixels, and a
// screenshot under build/screenshots for a person to look at.

#include "WorldFrame.h"

namespace {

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
  pCamera.Rotate(-90, 0, 0);
  renderer_->DrawFrame();
  int y = HEIGHT - 1;
  while (y > 0 && ColourNear(window_->Pixel(100, y), 0x0000C0, 3)) --y;
  ASSERT_GT(y, HEIGHT / 2) << "no ground below the sky";
  EXPECT_TRUE(ColourNear(window_->Pixel(100, y - 1), 0x000000, 8)) << "row " << y - 1;
  EXPECT_FALSE(ColourNear(window_->Pixel(100, HEIGHT / 4), 0x000000, 8)) << "the near ground is fogged too";
}

}  // namespace
