// The demo world's lights in whole frames as the game draws them: a sun step relights what is
// drawn once, and by night the lamp post and a brazier light the ground around them.
// Screenshots of the world by day and by night go under build/screenshots.

#include "WorldFrame.h"

#include "renderer/DynamicObjects.h"
#include "renderer/3d/LightManager.h"
#include "renderer/3d/SceneLighting.h"

namespace {

using datawriter::DemoWorld;

class WorldLights : public WorldFrame {
 protected:
  void TearDown() override {
    pDynamicObjectList.Clear();
    pSceneLighting.sun = SceneLighting().sun;
    WorldFrame::TearDown();
  }
  // The sun as given from now on, every block to be lit by it before it is drawn again.
  static void SetSun(const Vector3& sun) {
    pSceneLighting.sun = sun;
    pMapbuffer->InvalidateLight();
    pDynamicObjectList.InvalidateLight();
  }
  static int Brightness(const SceneVertex& v) { return v.r + v.g + v.b; }
};

TEST_F(WorldLights, ASunStepRelightsWhatIsDrawnOnce) {
  cDynamicObject* chest = pDynamicObjectList.AddWorldItem(7, DemoWorld::kChest, 0, DemoWorld::kStartX + 2,
                                                          DemoWorld::kStartY, DemoWorld::kGroundZ, 1, 0, 0, 0);
  renderer_->DrawFrame();
  EXPECT_FALSE(chest->relight);
  clock_.Advance(SunCycle::kStepInterval + 1);
  renderer_->DrawFrame();
  EXPECT_FALSE(chest->relight);
  int relit = 0, waiting = 0;
  for (int by = 0; by < DemoWorld::kHeightBlocks; ++by) {
    for (int bx = 0; bx < DemoWorld::kWidthBlocks; ++bx) {
      const cMapblock3D* block = pMapbuffer->FindBlock(bx, by);
      if (!block) continue;
      // Blocks behind the camera wait until they come into view.
      const bool drawn = block->IsGenerated() && block->GetVisibility() != cMapblock3D::BehindCamera;
      EXPECT_EQ(block->NeedsRelight(), !drawn) << bx << ", " << by;
      ++(drawn ? relit : waiting);
    }
  }
  EXPECT_GT(relit, 20);
  EXPECT_GT(waiting, 20);

  // Nothing is lit again before the sun moves on.
  const cMapblock3D* home = pMapbuffer->FindBlock(DemoWorld::kStartX / 8, DemoWorld::kStartY / 8);
  const SceneLighting::Colour before = home->GroundLight().SunColourAt(40);
  pSceneLighting.sun = {0, 0, -1};
  renderer_->DrawFrame();
  EXPECT_EQ(home->GroundLight().SunColourAt(40).r, before.r);
  EXPECT_FALSE(chest->relight);
}

TEST_F(WorldLights, ByNightTheLampAndABrazierLightTheGroundAroundThem) {
  pDynamicObjectList.AddWorldItem(8, DemoWorld::kBrazier, 0, DemoWorld::kStartX + 2, DemoWorld::kStartY + 2,
                                  DemoWorld::kGroundZ, 1, 0, 0, 0);
  pLightManager.Update(kStartTick);
  SetSun({0.3f, 0.4f, 0.866f});
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_lights_day");

  SetSun({0, 0, -1});  // below the ground: the ambient colour alone
  renderer_->DrawFrame();
  window_->SaveScreenshot("world_lights_night");
  const cMapblock3D* lampBlock = pMapbuffer->FindBlock(DemoWorld::kLampX / 8, DemoWorld::kLampY / 8);
  const SceneVertex& underLamp = lampBlock->TerrainVertex(DemoWorld::kLampX % 8, DemoWorld::kLampY % 8);
  const int farX = DemoWorld::kLampX, farY = DemoWorld::kLampY + 6;  // beyond both radii
  const SceneVertex& farOff = pMapbuffer->FindBlock(farX / 8, farY / 8)->TerrainVertex(farX % 8, farY % 8);
  EXPECT_EQ(Brightness(farOff), 80 + 90 + 90);
  EXPECT_GT(Brightness(underLamp), Brightness(farOff) + 60);
  const cMapblock3D* start = pMapbuffer->FindBlock(DemoWorld::kStartX / 8, DemoWorld::kStartY / 8);
  const int bx = (DemoWorld::kStartX + 2) % 8, by = (DemoWorld::kStartY + 2) % 8;
  EXPECT_GT(Brightness(start->TerrainVertex(bx, by)), Brightness(farOff) + 30);  // beside the brazier
  // What the screen shows there is the ground texture in those colours.
  const int y = DemoWorld::kLampY + 1;
  for (int x : {DemoWorld::kLampX, DemoWorld::kLampX + 6}) {
    int px = 0, py = 0;
    ASSERT_TRUE(PixelOf(x + 0.5f, y + 0.5f, float(CellZ(x, y)), px, py));
    EXPECT_TRUE(ColourNear(window_->Pixel(px, py), LitGround(x, y), 12)) << x;
  }
}

}  // namespace
