// The game step without data files: the script timer, the time step, the camera position and
// the two modes.

#include "Game.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ScriptCall.h"
#include "gui/Control.h"
#include "gui/GUIHandler.h"
#include "renderer/CharacterList.h"
#include "renderer/3d/Camera.h"
#include "support/FakeClock.h"
#include "support/ProgramWindow.h"

namespace {

std::vector<std::string> calls;

// Records the game's script calls in place of the script host.
class ScriptRecorder {
 public:
  ScriptRecorder() {
    calls.clear();
    pScriptCall = [](const std::string& function, const std::vector<std::string>&) { calls.push_back(function); };
  }
  ~ScriptRecorder() { pScriptCall = CallScriptHost; }
};

class GameStep : public testing::Test {
 protected:
  void TearDown() override { pGame.SetTimer("", 0); }

  testsupport::FakeClock clock_{1000};
  ScriptRecorder scripts_;
};

TEST(GameTimeStep, IsHeldBetweenAMillisecondAndASecond) {
  struct Case {
    uint32_t previous, now;
    float seconds;
  } cases[] = {
      {1000, 1016, 0.016f},  // a usual frame
      {1000, 6000, 1.0f},    // five seconds apart: one second
      {1000, 1000, 0.001f},  // the same millisecond
      {1000, 900, 0.001f},   // a clock that went back
      {0xFFFFFFF0u, 0x10, 0.032f},  // the tick count wrapped
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(GameTimeStep(c.now, c.previous), c.seconds) << c.previous << " -> " << c.now;
  }
}

TEST_F(GameStep, TimerRunsOnceWhenDue) {
  pGame.SetTimer("tick", 50);
  pGame.Handle();
  clock_.Advance(49);
  pGame.Handle();
  EXPECT_TRUE(calls.empty());
  clock_.Advance(1);
  pGame.Handle();
  pGame.Handle();
  EXPECT_EQ(calls, std::vector<std::string>{"tick"});
}

TEST_F(GameStep, TimerOfNoDelayRunsInTheNextStep) {
  pGame.SetTimer("now", 0);
  pGame.Handle();
  EXPECT_EQ(calls, std::vector<std::string>{"now"});
}

// A due tick that wraps round to 0, the mark of no timer, still runs when due.
TEST_F(GameStep, TimerDueAtTheWrapOfTheTickCountRuns) {
  clock_.Set(0xFFFFFFF0u);
  pGame.SetTimer("wrapped", 0x10);
  clock_.Advance(0x10);
  pGame.Handle();
  EXPECT_EQ(calls, std::vector<std::string>{"wrapped"});
}

TEST_F(GameStep, NewTimerReplacesThePendingOne) {
  pGame.SetTimer("first", 10);
  pGame.SetTimer("second", 20);
  clock_.Advance(20);
  pGame.Handle();
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

// A periodic timer re-arms itself from its own function; that new timer must survive the call.
TEST_F(GameStep, TimerSetByItsOwnFunctionIsKept) {
  pScriptCall = [](const std::string& function, const std::vector<std::string>&) {
    calls.push_back(function);
    if (calls.size() < 3) pGame.SetTimer(function, 100);
  };
  pGame.SetTimer("again", 100);
  for (int step = 0; step < 5; ++step) {
    clock_.Advance(100);
    pGame.Handle();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"again", "again", "again"}));
  EXPECT_EQ(pGame.GetTimerFunction(), "");
}

TEST_F(GameStep, TimeStepFollowsTheClock) {
  pGame.Handle();
  clock_.Advance(20);
  pGame.Handle();
  EXPECT_FLOAT_EQ(pGame.GetTimeStep(), 0.02f);
  clock_.Advance(5000);
  pGame.Handle();
  EXPECT_FLOAT_EQ(pGame.GetTimeStep(), 1.0f);
  pGame.Handle();
  EXPECT_FLOAT_EQ(pGame.GetTimeStep(), 0.001f);
}

TEST(GamePosition, PutsTheCameraInTheBlockOfTheCell) {
  struct Case {
    int x, y, z;
    int blockX, blockY;
    float offsetX, offsetY, offsetZ;
  } cases[] = {
      {1500, 1000, 0, 187, 125, -4, 0, 0},
      {96, 119, 20, 12, 14, 0, -7, -20},
      {-3, 5, -5, 0, 0, 3, -5, 5},  // truncated toward zero, remainder with the sign of x
      {INT_MAX, INT_MIN, INT_MIN, INT_MAX / 8, INT_MIN / 8, -7, 0, 2147483648.0f},  // no overflow
  };
  for (const Case& c : cases) {
    pCamera.changed = false;
    pGame.SetPosition(c.x, c.y, c.z);
    EXPECT_EQ(pCamera.blockX, c.blockX) << c.x;
    EXPECT_EQ(pCamera.blockY, c.blockY) << c.y;
    EXPECT_FLOAT_EQ(pCamera.offsetX, c.offsetX) << c.x;
    EXPECT_FLOAT_EQ(pCamera.offsetY, c.offsetY) << c.y;
    EXPECT_FLOAT_EQ(pCamera.offsetZ, c.offsetZ) << c.z;
    EXPECT_TRUE(pCamera.changed);
    float x, y, z;
    pCamera.GetPosition(x, y, z);
    EXPECT_FLOAT_EQ(x, float(c.x));
    EXPECT_FLOAT_EQ(y, float(c.y));
    EXPECT_FLOAT_EQ(z, float(c.z));
  }
  pCamera.Reset();
}

TEST(GameModes, WithoutRendererNothingIsDrawnAndTheStartOfTheGameEntersTheWorld) {
  Game game;
  EXPECT_TRUE(game.IsGuiOnly());
  EXPECT_EQ(game.GetRenderer(), nullptr);
  game.Render();  // no window, no renderer: nothing, and no crash
  game.OnEnterWorld();
  EXPECT_FALSE(game.IsGuiOnly());
  game.Render();
}

// Counts the frames it is asked to draw.
class CountingRenderer : public Renderer {
 public:
  int Init() override { return 1; }
  int DeInit() override { return 1; }
  int RenderScene() override { return ++scenes; }
  void PickObject(int, int, cDynamicObject**, cCharacter**) override {}
  bool PickPosition(int, int, int, int&, int&, int&) override { return false; }
  int GetViewDistance() const override { return 1; }

  int scenes = 0;
};

struct CountingControl : GUI::Control {
  void Draw(GUI::GumpCache& cache) override { ++draws; }
  int draws = 0;
};

std::string Caption() {
  char* title = nullptr;
  SDL_WM_GetCaption(&title, nullptr);
  return title ? title : "";
}

// Before the game starts the renderer is left aside: the GUI alone is drawn and shown, and the
// frame is counted; once in the world the renderer draws everything.
TEST(GameModes, GuiOnlyModeDrawsAndShowsTheGuiAloneThoughARendererExists) {
  QUARN_REQUIRE_PROGRAM_WINDOW(window);
  pGUIHandler.Reset();
  auto* control = new CountingControl;
  pGUIHandler.AddControl(control);
  Game game;
  auto counting = std::make_unique<CountingRenderer>();
  CountingRenderer* renderer = counting.get();
  game.SetRenderer(std::move(counting));
  testsupport::FakeClock clock(0x40000000);
  game.Render();  // the caption starts counting afresh here
  clock.Advance(1001);
  game.Render();
  EXPECT_EQ(renderer->scenes, 0);
  EXPECT_EQ(control->draws, 2);
  EXPECT_EQ(Caption(), "Quarn, fps: 1");

  game.OnEnterWorld();
  game.Render();
  EXPECT_EQ(renderer->scenes, 1);
  EXPECT_EQ(control->draws, 2);
  pGUIHandler.Reset();
}

TEST_F(GameStep, MovesCharactersWithoutTheWorldBeingLoaded) {
  ASSERT_TRUE(pGame.IsGuiOnly());
  ASSERT_EQ(pGame.GetRenderer(), nullptr);
  pGame.Handle();  // the step before
  cCharacter* walker = pCharacterList.Add(7, 0, 0, 0, 400);
  walker->destX = 2;
  walker->moving = true;
  clock_.Advance(100);
  pGame.Handle();
  EXPECT_FLOAT_EQ(walker->x, 0.375f);
  pCharacterList.Clear();
}

}  // namespace
