#pragma once

// The demo world loaded as the game loads it, for the tests of whole frames.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "Config.h"
#include "Game.h"
#include "ColourNear.h"
#include "datawriter/DemoStaticModels.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/TextureWriter.h"
#include "loaders/GroundTextures.h"
#include "loaders/MapLoader.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/Renderer3D.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/3d/SunCycle.h"
#include "renderer/3d/WaterClock.h"
#include "support/FakeClock.h"
#include "support/ProgramWindow.h"
#include "support/ScratchDir.h"

inline constexpr uint32_t kWater = 0x0000FF;  // the test's water image, 24-bit
inline constexpr uint32_t kStartTick = 20000;
inline const uint32_t kSkyFaces[5] = {0xC00000FFu, 0x00C000FFu, 0x0000C0FFu, 0xC0C000FFu, 0x00C0C0FFu};

inline bool IsWaterTile(uint16_t tile) { return (tile >= 168 && tile <= 171) || tile == 310 || tile == 311; }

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
    // The characters' shadow: black at half alpha all over its quad.
    ASSERT_TRUE(datawriter::WritePng(dir_.File("textures/char_shadow.png"), datawriter::ImageRGBA(8, 8, 0x00000080u),
                                     true, error))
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
    pSunCycle = sunCycle_;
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
    if (tile == datawriter::DemoWorld::kMeadow) {
      const uint32_t meadow = datawriter::DemoStaticTextureColor(datawriter::DemoStaticTexture::kMeadow);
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

  // Whether the pixel shows the texture's colour (0xRRGGBB) lit by a colour between the least and
  // the most that the last frame's scene vertices hold at the corners (world cells, game z):
  // a face takes its colours from its corners alone.
  testing::AssertionResult LitByCorners(uint32_t pixel, uint32_t texture, std::initializer_list<Vector3> corners,
                                        int tolerance) const {
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (const Vector3& corner : corners) {
      const Vector3 drawn{corner.x - 8 * pCamera.blockX, corner.y - 8 * pCamera.blockY, corner.z * 0.1f};
      for (int i = 0; i < pSceneMaker.VertexCount(); ++i) {
        const SceneVertex& v = pSceneMaker.Vertices()[i];
        if (std::fabs(v.x - drawn.x) > 1e-4f || std::fabs(v.y - drawn.y) > 1e-4f || std::fabs(v.z - drawn.z) > 1e-4f)
          continue;
        const int colour[3] = {v.r, v.g, v.b};
        for (int c = 0; c < 3; ++c) low[c] = std::min(low[c], colour[c]), high[c] = std::max(high[c], colour[c]);
      }
    }
    const int seen[3] = {testsupport::Red(pixel), testsupport::Green(pixel), testsupport::Blue(pixel)};
    for (int c = 0; c < 3; ++c) {
      const int base = int(texture >> (16 - 8 * c) & 0xFF);
      if (low[c] > high[c] || seen[c] < base * low[c] / 255 - tolerance || seen[c] > base * high[c] / 255 + tolerance) {
        char text[96];
        snprintf(text, sizeof text, "pixel %06x, texture %06x, corners %d..%d in channel %d", unsigned(pixel >> 8),
                 unsigned(texture), low[c], high[c], c);
        return testing::AssertionFailure() << text;
      }
    }
    return testing::AssertionSuccess();
  }

  testsupport::GLTestWindow* window_ = nullptr;
  testsupport::FakeClock clock_{kStartTick};
  // Put back on tear-down: the frozen tick left in it would make the next frame drawn on
  // another clock step the sun, which every later test's terrain would be lit by.
  const SunCycle sunCycle_ = pSunCycle;
  testsupport::ScratchDir dir_;
  testsupport::WorkingDir cwd_{dir_.Path()};
  Renderer3D* renderer_ = nullptr;
};
