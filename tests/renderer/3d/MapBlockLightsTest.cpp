// The lights of map blocks over their lifetimes: the lights their statics bring, what deleting
// and making a block again does to the lights, the light nodes and the items around it, and
// models that reach past the map's edge.

#include "renderer/3d/MapBlock3D.h"

#include <gtest/gtest.h>

#include "renderer/3d/Camera.h"
#include "renderer/3d/FakeMap.h"
#include "renderer/3d/Frustum.h"
#include "renderer/3d/LightFixtures.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/3d/TestProjection.h"
#include "renderer/DynamicObjects.h"
#include "support/GLTestWindow.h"

namespace {

using namespace lightfixture;

class MapBlockLights : public ::testing::Test {
 protected:
  MapBlockLights() : map_(8, 8) { map_.Fill(3, 0); }
  void SetUp() override {
    window_ = testsupport::GLTestWindow::Get();
    if (!window_) GTEST_SKIP() << "no display for an OpenGL window";
    scene_.Init();
    savedCamera_ = pCamera;
    float projection[16], view[16];
    PerspectiveMatrix(projection, 45, 4.0f / 3, 0.1f, 100);
    Camera().ViewMatrix(view);
    UpdateFrustum(projection, view);
  }
  void TearDown() override {
    pDynamicObjectList.Clear();
    pCamera = savedCamera_;
  }

  static size_t SetsOf(const cMapblock3D& block, const cLight3D* light) {
    size_t count = 0;
    for (const cLightWeightSet& set : block.GroundLight().WeightSets()) count += set.light == light;
    return count;
  }
  // Deletes far blocks one a frame, as the game step does, until the block is gone.
  void DeleteBlock(int x, int y) {
    pCamera.blockX = 100, pCamera.blockY = 100;
    while (current_.buffer.FindBlock(x, y)) current_.buffer.FreeBuffer(1);
  }
  void Draw(cMapblock3D& block) {
    scene_.Reset();
    block.Render(scene_, 0, 0, true, 0, 0);
  }

  testsupport::GLTestWindow* window_ = nullptr;
  ModelShapes shapes_;
  FakeMap map_;
  CurrentMapbuffer current_;
  SceneMaker scene_;
  Camera savedCamera_;
};

TEST_F(MapBlockLights, ALampsLightGoesWithItsBlockAndComesBackOnceWithIt) {
  map_.AddStatic(23, 20, 0, kLamp);  // block (2, 2), its light over the edge to (3, 2)
  cMapbuffer& buffer = current_.buffer;
  cMapblock3D* beside = buffer.GetBlock(3, 2);
  cMapblock3D* away = buffer.GetBlock(6, 6);
  cDynamicObject* near = pDynamicObjectList.AddWorldItem(1, kChest, 0, 22, 21, 0, 1, 0, 0, 0);
  cDynamicObject* far = pDynamicObjectList.AddWorldItem(2, kChest, 0, 50, 50, 0, 1, 0, 0, 0);
  cMapblock3D* home = buffer.GetBlock(2, 2);
  ASSERT_EQ(pLightManager.GetLights().size(), 1u);
  cLight3D* lamp = pLightManager.GetLights()[0].get();
  EXPECT_EQ(home->RegisteredLights(), std::vector<cLight3D*>{lamp});
  EXPECT_EQ(SetsOf(*home, lamp), 1u);
  EXPECT_EQ(SetsOf(*beside, lamp), 1u);
  EXPECT_EQ(SetsOf(*away, lamp), 0u);
  EXPECT_EQ(near->lightSet->WeightSets().size(), 1u);
  EXPECT_TRUE(far->lightSet->WeightSets().empty());
  EXPECT_EQ(home->Statics()[0].light->WeightSets().size(), 1u);  // the lamp's own post

  DeleteBlock(2, 2);
  EXPECT_TRUE(pLightManager.GetLights().empty());
  EXPECT_EQ(SetsOf(*beside, lamp), 0u);
  EXPECT_TRUE(near->lightSet->WeightSets().empty());
  Draw(*beside);  // nothing points at the light that went

  home = buffer.GetBlock(2, 2);
  ASSERT_EQ(pLightManager.GetLights().size(), 1u);
  EXPECT_EQ(beside->GroundLight().WeightSets().size(), 1u);
  EXPECT_EQ(near->lightSet->WeightSets().size(), 1u);
}

TEST_F(MapBlockLights, ABlockThatGoesLeavesItsNeighboursNodesUnlinked) {
  map_.AddStatic(23, 20, 0, kWall);  // its east side on the edge to (3, 2)
  map_.AddStatic(24, 20, 0, kWall);  // and the neighbour's wall against it
  cMapblock3D* beside = current_.buffer.GetBlock(2, 2) ? current_.buffer.FindBlock(3, 2) : nullptr;
  ASSERT_NE(beside, nullptr);
  int linked = 0;
  for (const auto& node : beside->LightNodes().Nodes()) linked += node.links[0] != nullptr;
  EXPECT_GT(linked, 0);
  EXPECT_TRUE(beside->LightNodes().changed);

  DeleteBlock(2, 2);
  for (const auto& node : beside->LightNodes().Nodes()) {
    for (const auto* link : node.links) EXPECT_EQ(link, nullptr);
  }
  current_.buffer.GetBlock(3, 2);  // smooths over the nodes that were linked
  Draw(*beside);
}

TEST_F(MapBlockLights, AModelPastTheMapsWestEdgeIsMadeAndDrawn) {
  map_.AddStatic(0, 20, 0, kReacher);  // half a cell west of the map
  map_.AddStatic(0, 28, 0, kTower);
  cMapblock3D* edge = current_.buffer.GetBlock(0, 2);
  ASSERT_EQ(edge->Statics().size(), 1u);
  int marked = 0;
  for (uint8_t byte : edge->Grid().bytes) marked += byte != 0;
  EXPECT_GT(marked, 0);  // what lies inside the map
  Draw(*edge);
  EXPECT_GT(scene_.VertexCount(), 64 * 4);
  current_.buffer.GetBlock(0, 3);  // its neighbour to the south takes the tower's raster
}

TEST_F(MapBlockLights, AHousePartIsLitByTheLightsAroundAndShadowsItsNeighbours) {
  map_.AddStatic(23, 20, 0, kLamp);
  cMapblock3D* home = current_.buffer.GetBlock(2, 2);
  cMapblock3D* beside = current_.buffer.GetBlock(3, 2);
  beside->Relight();
  beside->AddMultiStatic(kReacher, 0, 24, 21, 0);  // half a cell into the home block
  EXPECT_TRUE(beside->SunChanged());
  const cStaticObject& part = beside->Statics().back();
  EXPECT_NE(dynamic_cast<const cMotiveBasedLight_Entity*>(part.light.get()), nullptr);  // it shares no normals
  EXPECT_EQ(part.light->WeightSets().size(), 1u);  // the lamp next door lights it
  EXPECT_EQ(pLightManager.GetLights().size(), 1u);  // and it brings no light of its own
  EXPECT_EQ(beside->Grid().At(0, 10, 25), 100);
  EXPECT_EQ(home->Grid().At(15, 10, 25), 100);
}

}  // namespace
