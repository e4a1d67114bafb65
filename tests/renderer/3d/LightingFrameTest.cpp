// Lit terrain and statics as they reach the screen (GL tests, under Xvfb): flat land drawn
// without texture under a sun set by hand, a tall pillar that shades the ground, a lamp, two
// wall pieces across a block edge and a lamp carried by an item. Probes where the camera
// projects known vertices, and the scene vertex buffer at the walls' shared corners.

#include "Config.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/FakeMap.h"
#include "renderer/3d/Frustum.h"
#include "renderer/3d/LightFixtures.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/SceneLighting.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/DynamicObjects.h"
#include "renderer/3d/ColourNear.h"
#include "support/GLTestWindow.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace lightfixture;

// The sun straight from the south, 0.8 of the way up: flat land takes ambient + 0.8 diffuse.
const Vector3 kSun{0, 0.6f, 0.8f};
const uint32_t kSunlit = (80 + 115) << 16 | (90 + 115) << 8 | (90 + 131);
const uint32_t kAmbient = 80 << 16 | 90 << 8 | 90;
const int kFocusX = 28, kFocusY = 28;

// The colour of sunlit land half a cell aside and 2.6 below a lamp, from the weight
// 0.05 r² / d² x cos(angle to the light).
uint32_t BesideALamp() {
  const float squared = 0.5f + kLampHeight * kLampHeight;
  const float weight = 0.05f * kLampRadius * kLampRadius / squared * (kLampHeight / std::sqrt(squared));
  const int r = (kSunlit >> 16) + int(kLampRed * weight), g = (kSunlit >> 8 & 0xFF) + int(kLampGreen * weight),
            b = (kSunlit & 0xFF) + int(kLampBlue * weight);
  return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

class LightingFrame : public ::testing::Test {
 protected:
  LightingFrame() : map_(8, 8) {
    map_.Fill(3, 0);
    map_.AddStatic(26, 27, 0, kTower);  // shades the vertices north of it
    map_.AddStatic(30, 30, 0, kLamp);
    map_.AddStatic(29, 23, 0, kWall);   // block (3, 2)
    map_.AddStatic(29, 24, 0, kWall);   // block (3, 3)
  }
  void SetUp() override {
    window_ = testsupport::GLTestWindow::Get();
    if (!window_) GTEST_SKIP() << "no display for an OpenGL window";
    saved_ = {WIDTH, HEIGHT};
    WIDTH = testsupport::GLTestWindow::kWidth;
    HEIGHT = testsupport::GLTestWindow::kHeight;
    savedLighting_ = pSceneLighting;
    pSceneLighting.sun = kSun;
    camera_.blockX = kFocusX / 8, camera_.blockY = kFocusY / 8;
    camera_.offsetX = -float(kFocusX % 8), camera_.offsetY = -float(kFocusY % 8);
    scene_.Init();
  }
  void TearDown() override {
    if (!window_) return;
    pDynamicObjectList.Clear();
    pSceneLighting = savedLighting_;
    WIDTH = saved_.first, HEIGHT = saved_.second;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
  }

  // The blocks around the focus, lit and drawn without textures: the vertex colours alone.
  void DrawFrame() {
    window_->Begin2D(0, 0, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, double(WIDTH) / HEIGHT, 0.1, 200);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    camera_.ApplyView();
    camera_.StoreMatrices();
    UpdateFrustum();
    scene_.Reset();
    for (int dy = -2; dy < 2; ++dy) {
      for (int dx = -2; dx < 2; ++dx) {
        cMapblock3D* block = current_.buffer.GetBlock(camera_.blockX + dx, camera_.blockY + dy);
        block->Render(scene_, dx, dy, true, 8.0f * dx, 8.0f * dy);
      }
    }
    scene_.Render();
  }
  // The pixel where the camera puts a point of the world (cells, game z).
  uint32_t PixelAt(float x, float y, float z) const {
    int sx = 0, sy = 0;
    EXPECT_TRUE(camera_.Project({x - 8 * camera_.blockX, y - 8 * camera_.blockY, z * 0.1f}, sx, sy));
    EXPECT_TRUE(sx >= 0 && sx < WIDTH && sy >= 0 && sy < HEIGHT) << x << ", " << y;
    return window_->Pixel(sx, HEIGHT - 1 - sy);
  }
  // The colours of the scene's vertices at a point of the world, as 0xRRGGBB.
  std::vector<uint32_t> SceneColoursAt(float x, float y, float z) const {
    std::vector<uint32_t> colours;
    const Vector3 drawn{x - 8 * camera_.blockX, y - 8 * camera_.blockY, z * 0.1f};
    for (int i = 0; i < scene_.VertexCount(); ++i) {
      const SceneVertex& v = scene_.Vertices()[i];
      if (std::fabs(v.x - drawn.x) < 1e-4f && std::fabs(v.y - drawn.y) < 1e-4f && std::fabs(v.z - drawn.z) < 1e-4f)
        colours.push_back(uint32_t(v.r) << 16 | uint32_t(v.g) << 8 | v.b);
    }
    return colours;
  }

  testsupport::GLTestWindow* window_ = nullptr;
  std::pair<int, int> saved_;
  SceneLighting savedLighting_;
  ModelShapes shapes_;
  FakeMap map_;
  CurrentMapbuffer current_;
  SceneMaker scene_;
  Camera camera_;
};

TEST_F(LightingFrame, TerrainShowsTheSunItsShadowsAndTheLampWithinItsRadius) {
  DrawFrame();
  window_->SaveScreenshot("lighting-frame");
  EXPECT_TRUE(ColourNear(PixelAt(31, 26, 0), kSunlit, 3)) << "in the sun";
  EXPECT_TRUE(ColourNear(PixelAt(26, 25, 0), kAmbient, 4)) << "in the pillar's shadow";
  EXPECT_TRUE(ColourNear(PixelAt(27, 25, 0), kSunlit, 4)) << "beside the shadow";
  EXPECT_TRUE(ColourNear(PixelAt(30, 31, 0), BesideALamp(), 3)) << "beside the lamp";
  EXPECT_TRUE(ColourNear(PixelAt(30, 26, 0), kSunlit, 3)) << "beyond the lamp's radius";
}

TEST_F(LightingFrame, WallPiecesAcrossABlockEdgeShareTheirCornersColours) {
  DrawFrame();
  DrawFrame();  // the first block drawn learns of its neighbour's normals for the next frame
  // The top corners on the edge: where the pieces' tops and their facing sides meet. Each
  // piece alone would turn them a different way to the sun.
  for (float x : {29.0f, 30.0f}) {
    const std::vector<uint32_t> colours = SceneColoursAt(x, 24, 20);
    ASSERT_GE(colours.size(), 4u) << x;
    for (uint32_t colour : colours) EXPECT_EQ(colour, colours[0]) << std::hex << colour << " at " << x;
    EXPECT_NE(colours[0], 0xFFFFFFu);
  }
}

TEST_F(LightingFrame, ALampThatAnItemCarriesLightsTheGroundUntilTheItemGoes) {
  pDynamicObjectList.AddWorldItem(5, kLamp, 0, 24, 31, 0, 1, 0, 0, 0);
  DrawFrame();
  // The vertex is the corner of two blocks: both take the light.
  EXPECT_TRUE(ColourNear(PixelAt(24, 32, 0), BesideALamp(), 3));
  EXPECT_EQ(SceneColoursAt(24, 32, 0), std::vector<uint32_t>(SceneColoursAt(24, 32, 0).size(), BesideALamp()));
  pDynamicObjectList.Delete(5);
  DrawFrame();
  EXPECT_TRUE(ColourNear(PixelAt(24, 32, 0), kSunlit, 3));
}

}  // namespace
