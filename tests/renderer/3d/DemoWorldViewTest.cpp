// The demo world's blocks around its start position, drawn through the camera, the frustum,
// the map blocks and the scene vertex buffer, then picked back under the mouse.
#include "Config.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/DemoWorldOnDisk.h"
#include "renderer/3d/Frustum.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"
#include "renderer/3d/SceneMaker.h"
#include "support/GLTestWindow.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

namespace {

using testsupport::Blue;
using testsupport::Green;
using testsupport::Red;

const int kViewDistance = 8;

TEST(DemoWorldView, TerrainIsDrawnWhereTheCameraProjectsItAndPickedBack) {
  QUARN_REQUIRE_GL(window);
  DemoWorldOnDisk world;
  ASSERT_NE(world.map, nullptr) << world.error;
  pStaticShapes = nullptr;  // the terrain alone
  const int savedWidth = WIDTH, savedHeight = HEIGHT;
  WIDTH = testsupport::GLTestWindow::kWidth;
  HEIGHT = testsupport::GLTestWindow::kHeight;

  const int startX = datawriter::DemoWorld::kStartX, startY = datawriter::DemoWorld::kStartY;
  Camera camera;
  camera.blockX = startX / 8;
  camera.blockY = startY / 8;
  camera.offsetX = -float(startX - 8 * camera.blockX);
  camera.offsetY = -float(startY - 8 * camera.blockY);
  camera.offsetZ = -12;
  camera.Rotate(-30, 0, 0);  // the lowest pitch: the horizon is in view

  window->Begin2D(0, 0, 1);  // blue where nothing is drawn
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, double(WIDTH) / HEIGHT, 0.1, 200);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  camera.ApplyView();
  camera.StoreMatrices();
  UpdateFrustum();

  cMapbuffer3D buffer;
  SceneMaker scene;
  scene.Init();
  int inView = 0, outOfView = 0;
  for (int dy = -kViewDistance; dy < kViewDistance; ++dy) {
    for (int dx = -kViewDistance; dx < kViewDistance; ++dx) {
      cMapblock3D* block = buffer.GetBlock(camera.blockX + dx, camera.blockY + dy);
      ASSERT_NE(block, nullptr);
      block->Render(scene, dx, dy, true, 8.0f * dx, 8.0f * dy);
      (block->GetVisibility() == cMapblock3D::InView ? inView : outOfView)++;
    }
  }
  scene.Render();
  window->SaveScreenshot("demo-world-view");
  EXPECT_GT(inView, 10);
  EXPECT_GT(outOfView, 10);  // the frustum left out the blocks behind and beside the view
  EXPECT_EQ(scene.OpaqueBatches().size(), size_t(inView) * 64);

  // The cell in front of the building's door, drawn where the camera projects it.
  const int cellX = startX, cellY = startY - 2;
  const cMapblock3D* home = buffer.FindBlock(camera.blockX, camera.blockY);
  const float height = home->VertexHeight(cellX & 7, cellY & 7) * 0.1f;
  int sx = 0, sy = 0;
  ASSERT_TRUE(camera.Project({cellX - 8.0f * camera.blockX + 0.5f, cellY - 8.0f * camera.blockY + 0.5f, height}, sx, sy));
  ASSERT_TRUE(sx > 0 && sx < WIDTH && sy > 0 && sy < HEIGHT) << sx << ", " << sy;
  const uint32_t pixel = window->Pixel(sx, HEIGHT - 1 - sy);
  EXPECT_FALSE(Red(pixel) == 0 && Green(pixel) == 0 && Blue(pixel) == 255) << "background at the cell";
  EXPECT_EQ(Blue(window->Pixel(WIDTH / 2, HEIGHT - 2)), 255);  // the sky above the horizon

  // The mouse on that pixel picks that cell.
  Vector3 direction, origin;
  camera.GetPickRay(sx, sy, direction, origin);
  float best = 1000000;
  int pickedX = -1, pickedY = -1;
  for (int dy = -kViewDistance; dy < kViewDistance; ++dy) {
    for (int dx = -kViewDistance; dx < kViewDistance; ++dx) {
      cMapblock3D* block = buffer.GetBlock(camera.blockX + dx, camera.blockY + dy);
      float distance = 0;
      int z = 0;
      const int cell = block->PickGround(origin, direction, distance, 8.0f * dx, 8.0f * dy, z);
      if (cell != cMapblock3D::kNoGround && distance < best) {
        best = distance;
        pickedX = 8 * block->BlockX() + cell % 8;
        pickedY = 8 * block->BlockY() + cell / 8;
      }
    }
  }
  EXPECT_EQ(pickedX, cellX);
  EXPECT_EQ(pickedY, cellY);

  WIDTH = savedWidth;
  HEIGHT = savedHeight;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

}  // namespace
