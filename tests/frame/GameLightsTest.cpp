// The game's lights: they flicker in the game step only while the world is shown, and none is
// left once the world's data is freed.

#include "Game.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Config.h"
#include "datawriter/DemoWorld.h"
#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/LightManager.h"
#include "support/FakeClock.h"
#include "support/ProgramWindow.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::DemoWorld;

class GameLights : public testing::Test {
 protected:
  void SetUp() override {
    if (!OpenProgramWindow()) GTEST_SKIP() << "no display for the program's window";
    std::string error;
    ASSERT_TRUE(DemoWorld::Write(dir_.Path(), error)) << error;
    MULPATH = dir_.Path() + "/";
    Quietly([] { pGame.Init(); });
  }
  void TearDown() override {
    Quietly([] { pGame.DeInit(); });
    MULPATH = "";
  }

  static void Quietly(void (*step)()) {
    testing::internal::CaptureStderr();
    step();
    testing::internal::GetCapturedStderr();
  }

  testsupport::ScratchDir dir_;
  testsupport::WorkingDir cwd_{dir_.Path()};
  testsupport::FakeClock clock_{5000};
};

TEST_F(GameLights, FlickerOnlyInWorldModeAndNoneOutlivesTheWorld) {
  srand(3);
  cDynamicObject* brazier =
      pDynamicObjectList.AddWorldItem(1, DemoWorld::kBrazier, 0, DemoWorld::kStartX, DemoWorld::kStartY,
                                      DemoWorld::kGroundZ, 1, 0, 0, 0);
  auto* flame = dynamic_cast<cFlickeringLight3D*>(brazier->pointLight);
  ASSERT_NE(flame, nullptr);
  ASSERT_TRUE(pGame.IsGuiOnly());
  pGame.Handle();
  clock_.Advance(300);
  pGame.Handle();
  EXPECT_FLOAT_EQ(flame->Target(), 1);  // never stepped

  pGame.OnEnterWorld();
  pGame.Handle();
  EXPECT_NE(flame->Target(), 1);
  // The lamp post's block brings the other light.
  GetMapbuffer()->GetBlock(DemoWorld::kLampX / 8, DemoWorld::kLampY / 8);
  EXPECT_EQ(pLightManager.GetLights().size(), 2u);

  Quietly([] { pGame.DeInit(); });
  EXPECT_TRUE(pLightManager.GetLights().empty());
}

TEST_F(GameLights, AWorldFreedWhileInUseIsDeletedLaterWithoutReachingForItsLights) {
  const int lampBlockX = DemoWorld::kLampX / 8, lampBlockY = DemoWorld::kLampY / 8;
  GetMapbuffer()->GetBlock(lampBlockX, lampBlockY);
  pDynamicObjectList.AddWorldItem(1, DemoWorld::kBrazier, 0, DemoWorld::kLampX + 1, DemoWorld::kLampY,
                                  DemoWorld::kGroundZ, 1, 0, 0, 0);
  {
    Game::Deferral inUse(pGame);  // as a script that restarts the world from a packet handler
    Quietly([] { pGame.DeInit(); });
    EXPECT_TRUE(pLightManager.GetLights().empty());
    Quietly([] { pGame.Init(); });
    GetMapbuffer()->GetBlock(lampBlockX, lampBlockY);  // the new world's lamp
    EXPECT_GT(pGame.RetiredCount(), 0u);
  }
  pGame.DeleteRetired();  // the old blocks and items go; the sanitizer sees what they touch
  EXPECT_EQ(pLightManager.GetLights().size(), 1u);
}

}  // namespace
