// One frame of the demo world, as the game draws it once the network client has started the
// game: probes where the camera projects known cells and models, picking at those pixels, and
// screenshots under build/screenshots for a person to look at.

#include <gtest/gtest.h>

#include <cmath>

#include "Config.h"
#include "Game.h"
#include "ColourNear.h"
#include "datawriter/DemoModels.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/TextureWriter.h"
#include "loaders/GroundTextures.h"
#include "loaders/MapLoader.h"
#include "loaders/StaticModelLoader.h"
#include "renderer/MapBuffer.h"
#include "renderer/TextureBuffer.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/Renderer3D.h"
#include "renderer/3d/SunCycle.h"
#include "renderer/3d/WaterClock.h"
#include "support/FakeClock.h"
#include "support/ProgramWindow.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::DemoModelTexture;
using datawriter::DemoModelTextureColor;
using datawriter::DemoWorld;

constexpr uint32_t kWater = 0x0000FF;  // the test's water image, 24-bit
constexpr uint32_t kStartTick = 20000;
const uint32_t kSkyFaces[5] = {0xC00000FFu, 0x00C000FFu, 0x0000C0FFu, 0xC0C000FFu, 0x00C0C0FFu};

bool IsWaterTile(uint16_t tile) { return (tile >= 168 && tile <= 171) || tile == 310 || tile == 311; }

// The demo world in a run folder of its own, loaded by Game::Init and in world mode, with the
// clock frozen and the sun held where it is.
class WorldFrame : public testing::Test {
 protected:
  void SetUp() override {
    window_ = OpenProgramWindow();
    if (!window_) GTEST_SKIP() << "no display for the program's window";
    std::string error;
    ASSERT_TRUE(datawriter::DemoWorld::Write(dir_.Path(), error)) << error;
    ASSERT_TRUE(datawriter::WritePng(dir_.File("textures/water1.png"), datawriter::ImageRGBA(8, 8, kWater << 8 | 0xFF),
                                     false, error))
        << error;
    const char* faces[5] = {"east", "top", "west", "north", "south"};
    for (int face = 0; face < 5; ++face) {
      ASSERT_TRUE(datawriter::WriteJpeg(dir_.File(std::string("textures/skybox/skybox_") + faces[face] + ".jpg"),
                                        datawriter::ImageRGBA(16, 16, kSkyFaces[face]), error));
    }
    MULPATH = dir_.Path() + "/";
    STARTX = datawriter::DemoWorld::kStartX;
    STARTY = datawriter::DemoWorld::kStartY;
    testing::internal::CaptureStderr();
    pGame.Init();
    testing::internal::GetCapturedStderr();
    pGame.OnEnterWorld();  // as the network client does when the game starts
    pSunCycle.lastTick = kStartTick;  // no sun step while the clock stands still
    pWaterClock = WaterClock{};
    renderer_ = static_cast<Renderer3D*>(pGame.GetRenderer());
  }
  void TearDown() override {
    if (!window_) return;
    testing::internal::CaptureStderr();
    pGame.DeInit();
    testing::internal::GetCapturedStderr();
    MULPATH = "";
    STARTX = 1500;
    STARTY = 1000;
  }

  // The first water cell east of x along the row y.
  int ShoreAt(int x, int y) const {
    MapBlockCells cells;
    for (;; ++x) {
      pMapLoader->LoadMapBlock(x / 8, y / 8, cells);
      if (IsWaterTile(cells[(y % 8) * 8 + x % 8].tile)) return x;
    }
  }
  int CellZ(int x, int y) const { return pMapbuffer->GetBlock(x / 8, y / 8)->VertexHeight(x % 8, y % 8); }

  // The window pixel (GL's bottom-left origin) of a point of the world.
  bool PixelOf(float x, float y, float z, int& px, int& py) const {
    int sx = 0, sy = 0;
    if (!pCamera.Project({x - 8 * pCamera.blockX, y - 8 * pCamera.blockY, z * 0.1f}, sx, sy)) return false;
    px = sx;
    py = HEIGHT - 1 - sy;
    return px >= 0 && px < WIDTH && py >= 0 && py < HEIGHT;
  }

  // What the middle of a land cell shows: its ground texture's mean colour (the model file's
  // for the meadow) lit by the mean of its corners' colours.
  uint32_t LitGround(int x, int y) const {
    const cMapblock3D* block = pMapbuffer->GetBlock(x / 8, y / 8);
    double mean[3] = {0, 0, 0};
    const int tile = block->CellTile(x % 8, y % 8);
    if (tile == DemoWorld::kMeadow) {
      const uint32_t meadow = DemoModelTextureColor(DemoModelTexture::kMeadow);
      for (int c = 0; c < 3; ++c) mean[c] = (meadow >> (16 - 8 * c)) & 0xFF;
    } else {
      PixelImage texture;
      EXPECT_TRUE(pGroundTextureLoader.DecodeTexture(tile, texture));
      for (uint32_t pixel : texture.pixels) {
        for (int c = 0; c < 3; ++c) mean[c] += double((pixel >> (8 * c)) & 0xFF) / double(texture.pixels.size());
      }
    }
    double light[3] = {0, 0, 0};
    for (int corner = 0; corner < 4; ++corner) {
      const SceneVertex& v = block->TerrainVertex(x % 8 + corner % 2, y % 8 + corner / 2);
      light[0] += v.r / 4.0, light[1] += v.g / 4.0, light[2] += v.b / 4.0;
    }
    uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c) {
      const double value = mean[c] * light[c] / 255;
      rgb |= uint32_t(std::lround(value)) << (16 - 8 * c);
    }
    return rgb;
  }

  testsupport::GLTestWindow* window_ = nullptr;
  testsupport::FakeClock clock_{kStartTick};
  testsupport::ScratchDir dir_;
  testsupport::WorkingDir cwd_{dir_.Path()};
  Renderer3D* renderer_ = nullptr;
};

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
// textures (their vertices stay white until the statics are lit).
TEST_F(WorldFrame, ShowsWallsRoofsAndTreesAsModelsAndPicksAWall) {
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_frame_models");
  const uint32_t stone = DemoModelTextureColor(DemoModelTexture::kStone);
  const uint32_t roof = DemoModelTextureColor(DemoModelTexture::kRoof);
  const int wallX = DemoWorld::kBuildingX0 + 1, wallY = DemoWorld::kBuildingY1;
  // Half way up the south face of a wall of the building.
  int px = 0, py = 0;
  ASSERT_TRUE(PixelOf(wallX + 0.5f, wallY + 1.01f, DemoWorld::kGroundZ + 10.0f, px, py));
  EXPECT_TRUE(ColourNear(window_->Pixel(px, py), stone, 16)) << "wall at " << px << "," << py;
  int pickedX = -1, pickedY = -1, pickedZ = -1;
  ASSERT_TRUE(renderer_->PickPosition(px, HEIGHT - 1 - py, 1000, pickedX, pickedY, pickedZ));
  EXPECT_EQ(pickedX, wallX);
  EXPECT_EQ(pickedY, wallY);
  EXPECT_EQ(pickedZ, DemoWorld::kGroundZ + 20);  // the wall's z plus its height in the tile data
  // The top of the roof over the middle of the building.
  ASSERT_TRUE(PixelOf(DemoWorld::kBuildingX0 + 4.5f, DemoWorld::kBuildingY0 + 4.5f, DemoWorld::kGroundZ + 23.0f, px,
                      py));
  EXPECT_TRUE(ColourNear(window_->Pixel(px, py), roof, 16)) << "roof at " << px << "," << py;

  // The trunk of the tree nearest to the focus, low enough to be clear of its crown.
  const int focusX = ShoreAt(150, DemoWorld::kStartY), focusY = DemoWorld::kStartY;
  pGame.SetPosition(focusX, focusY, 0);
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_frame_trees");
  float nearest = 1e9f;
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
      }
    }
  }
  ASSERT_LT(nearest, 1e9f) << "no tree in view";
  EXPECT_TRUE(ColourNear(window_->Pixel(px, py), DemoModelTextureColor(DemoModelTexture::kWood), 16))
      << "trunk at " << px << "," << py << std::hex << " " << window_->Pixel(px, py);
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
