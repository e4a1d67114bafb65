// Hiding the roof above the camera's focus: at once where the blocks are new, by timed fades
// where they were already drawn, and retried while fades still run.

#include <gtest/gtest.h>

#include <climits>

#include "Config.h"
#include "FakeMap.h"
#include "FakeShapes.h"
#include "Game.h"
#include "RendererFolder.h"
#include "renderer/DynamicObjects.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"
#include "renderer/3d/Renderer3D.h"
#include "renderer/3d/SunCycle.h"
#include "support/FakeClock.h"
#include "support/ProgramWindow.h"

namespace {

constexpr uint16_t kSlab = 0x100;
constexpr uint8_t kRoofAlpha = 1;  // ROOF_FADE_ALPHA's default

// A flat map with a roof of slabs at z 20 over the cells (10..14, 12) and a floor slab at z 0
// under its middle; the renderer with its own map buffer and a frozen clock.
class Roof : public testing::Test {
 protected:
  void SetUp() override {
    if (!OpenProgramWindow()) GTEST_SKIP() << "no display for the program's window";
    map_.Fill(3, 0);
    for (int x = 10; x <= 14; ++x) map_.AddStatic(x, 12, 20, kSlab);
    map_.AddStatic(12, 12, 0, kSlab);
    pMapbuffer = new cMapbuffer3D();
    testing::internal::CaptureStderr();
    renderer_.Init();
    testing::internal::GetCapturedStderr();
    pSunCycle.lastTick = 1000;
  }
  void TearDown() override {
    renderer_.DeInit();
    pDynamicObjectList.Clear();
    delete pMapbuffer;
    pMapbuffer = nullptr;
    pSunCycle = sunCycle_;
  }

  // The alpha of the static at (x, 12) and z in block (1, 1).
  int AlphaAt(int x, int z) {
    for (const cStaticObject& object : pMapbuffer->FindBlock(1, 1)->Statics()) {
      if (object.x + 8 == x && object.y == 4 && object.z == z) return object.alpha;
    }
    ADD_FAILURE() << "no static at " << x << ", " << z;
    return -1;
  }
  void FrameAt(int x, int y) {
    pGame.SetPosition(x, y, 0);
    renderer_.DrawFrame();
  }

  testsupport::FakeClock clock_{1000};
  const SunCycle sunCycle_ = pSunCycle;
  RendererFolder folder_;
  FakeMap map_{4, 4};
  ScopedSlabShapes shapes_;
  Renderer3D renderer_;
};

TEST_F(Roof, NewBlocksUnderTheRoofHideItAtOnce) {
  FrameAt(12, 12);
  EXPECT_EQ(renderer_.GetRoofZ(), 15);  // the focus height + 15
  EXPECT_EQ(AlphaAt(11, 20), kRoofAlpha);
  EXPECT_EQ(AlphaAt(12, 0), 255);  // the floor stays
  EXPECT_EQ(renderer_.RunningFaders(), 0u);
}

TEST_F(Roof, DrawnRoofFadesBackInOverTheFadeTimeAndOutAgain) {
  FrameAt(12, 12);
  renderer_.DrawFrame();  // the blocks are drawn now
  FrameAt(20, 20);        // out from under the roof
  EXPECT_EQ(renderer_.GetRoofZ(), cMapbuffer::kNoRoof);
  EXPECT_EQ(renderer_.RunningFaders(), 1u);
  clock_.Advance(ROOF_FADE_TIME / 2);
  renderer_.DrawFrame();
  EXPECT_EQ(AlphaAt(11, 20), 128);
  clock_.Advance(ROOF_FADE_TIME / 2 + 1);
  renderer_.DrawFrame();
  EXPECT_EQ(AlphaAt(11, 20), 255);
  EXPECT_EQ(renderer_.RunningFaders(), 0u);

  FrameAt(12, 12);  // back under it: the drawn roof fades out
  clock_.Advance(ROOF_FADE_TIME / 2);
  renderer_.DrawFrame();
  EXPECT_EQ(AlphaAt(13, 20), 128);
  clock_.Advance(ROOF_FADE_TIME / 2 + 1);
  renderer_.DrawFrame();
  EXPECT_EQ(AlphaAt(13, 20), kRoofAlpha);
}

TEST_F(Roof, ChangeWhileAFadeRunsIsRetriedEveryFrameUntilItEnds) {
  FrameAt(12, 12);
  renderer_.DrawFrame();
  FrameAt(20, 20);  // the fade in starts
  FrameAt(12, 12);  // under the roof again before it ended
  EXPECT_EQ(renderer_.GetRoofZ(), Renderer3D::kRoofRetry);
  renderer_.DrawFrame();
  EXPECT_EQ(renderer_.GetRoofZ(), Renderer3D::kRoofRetry);
  clock_.Advance(ROOF_FADE_TIME + 1);
  renderer_.DrawFrame();  // the fade in ends, and the roof is looked for again
  EXPECT_EQ(renderer_.GetRoofZ(), 15);
}

// Tick 0 comes round once every 49.7 days, and is where a test clock starts.
TEST_F(Roof, AFadeStartedAtTickZeroRunsToItsEnd) {
  FrameAt(12, 12);
  renderer_.DrawFrame();
  clock_.Set(0);
  FrameAt(20, 20);
  clock_.Advance(ROOF_FADE_TIME / 2);
  renderer_.DrawFrame();
  EXPECT_NEAR(AlphaAt(11, 20), 128, 1);
  clock_.Advance(ROOF_FADE_TIME);
  renderer_.DrawFrame();
  EXPECT_EQ(AlphaAt(11, 20), 255);
  EXPECT_EQ(renderer_.RunningFaders(), 0u);
}

// quarn_deinit and quarn_init under a roof: the new renderer and map buffer hide it again.
TEST_F(Roof, IsHiddenAgainAfterTheWorldIsMadeAnew) {
  FrameAt(12, 12);
  renderer_.DeInit();
  delete pMapbuffer;
  pMapbuffer = new cMapbuffer3D();
  Renderer3D again;
  testing::internal::CaptureStderr();
  again.Init();
  testing::internal::GetCapturedStderr();
  pGame.SetPosition(12, 12, 0);
  again.DrawFrame();
  EXPECT_EQ(AlphaAt(11, 20), kRoofAlpha);
  again.DeInit();
  renderer_.Init();
}

// A roof alpha set outside 0..255 is held there alike when a block is made and when it fades,
// so that the fade back in finds the statics it hid.
TEST_F(Roof, ARoofAlphaOutOfRangeHidesAndFadesBackAlike) {
  ROOF_FADE_ALPHA = -1;
  FrameAt(12, 12);
  EXPECT_EQ(AlphaAt(11, 20), 0);
  renderer_.DrawFrame();
  FrameAt(20, 20);
  EXPECT_EQ(renderer_.RunningFaders(), 1u);
  clock_.Advance(ROOF_FADE_TIME + 1);
  renderer_.DrawFrame();
  EXPECT_EQ(AlphaAt(11, 20), 255);
  ROOF_FADE_ALPHA = kRoofAlpha;
}

// An item alone over the focus makes a roof too: the statics and the items at or above the
// roof height fade out, and fade back in when the focus leaves.
TEST_F(Roof, AnItemOverTheFocusFadesTheRoofsOutAndBackIn) {
  cDynamicObject* above = pDynamicObjectList.AddWorldItem(1, kSlab, 0, 20, 20, 20, 1, 0, 0, 0);
  cDynamicObject* below = pDynamicObjectList.AddWorldItem(2, kSlab, 0, 21, 20, 14, 1, 0, 0, 0);
  FrameAt(28, 28);
  renderer_.DrawFrame();  // the blocks are drawn now
  FrameAt(20, 20);
  EXPECT_EQ(renderer_.GetRoofZ(), 15);
  clock_.Advance(ROOF_FADE_TIME / 2);
  renderer_.DrawFrame();
  EXPECT_EQ(AlphaAt(11, 20), 128);
  EXPECT_EQ(above->alpha, 128);
  EXPECT_EQ(below->alpha, 255);
  clock_.Advance(ROOF_FADE_TIME / 2 + 1);
  renderer_.DrawFrame();
  EXPECT_EQ(AlphaAt(11, 20), kRoofAlpha);
  EXPECT_EQ(above->alpha, kRoofAlpha);
  EXPECT_EQ(above->fader, nullptr);
  EXPECT_EQ(renderer_.RunningFaders(), 0u);

  FrameAt(28, 28);
  EXPECT_EQ(renderer_.GetRoofZ(), cMapbuffer::kNoRoof);
  clock_.Advance(ROOF_FADE_TIME / 2);
  renderer_.DrawFrame();
  EXPECT_EQ(above->alpha, 128);
  clock_.Advance(ROOF_FADE_TIME / 2 + 1);
  renderer_.DrawFrame();
  EXPECT_EQ(AlphaAt(11, 20), 255);
  EXPECT_EQ(above->alpha, 255);
  EXPECT_EQ(below->alpha, 255);
}

TEST_F(Roof, WithRoofCuttingOffNothingIsHidden) {
  cameraRoofCutting = 0;
  FrameAt(12, 12);
  cameraRoofCutting = 1;
  EXPECT_EQ(renderer_.GetRoofZ(), cMapbuffer::kNoRoof);
  EXPECT_EQ(AlphaAt(11, 20), 255);
}

}  // namespace

// Positions that no map holds (a damaged setting or packet) are drawn and picked without an
// overflow: an empty world far away, its roof looked for as anywhere else.
TEST_F(Roof, AFocusFarOutsideTheMapIsDrawnAndPicked) {
  const struct {
    int x, y, z;
  } kFar[] = {{INT_MAX, INT_MAX, INT_MIN}, {INT_MAX - 3, 7, INT_MAX}, {INT_MIN, INT_MIN, 0}, {-9, 5, INT_MIN + 1},
                {INT_MAX, INT_MAX, 0},     {INT_MAX - 20, INT_MAX - 20, 0}};
  for (const auto& far : kFar) {
    FrameAt(far.x, far.y);
    pGame.SetPosition(far.x, far.y, far.z);
    pCamera.Move(-1.5f);  // and on into the next block
    renderer_.DrawFrame();
    int x = 0, y = 0, z = 0;
    renderer_.PickPosition(WIDTH / 2, HEIGHT / 2, 127, x, y, z);
    float fx, fy, fz;
    pCamera.GetPosition(fx, fy, fz);
  }
  EXPECT_EQ(renderer_.GetRoofZ(), cMapbuffer::kNoRoof);
  // The camera's block set as far out as it goes: the blocks of the view lie beyond int.
  FrameAt(12, 12);
  renderer_.DrawFrame();
  pCamera.blockX = pCamera.blockY = INT_MAX;
  pCamera.changed = true;
  renderer_.DrawFrame();  // the roof fades in over blocks that cannot exist
  pCamera.blockX = pCamera.blockY = INT_MIN;
  pCamera.changed = true;
  renderer_.DrawFrame();
}
