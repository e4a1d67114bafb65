// The game's script timer calls through the program's script host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "csl/host/CSLHandler.h"
#include "support/FakeClock.h"
#include "support/ScratchDir.h"

namespace {

std::vector<std::string> recorded;

ZString Record(ZCsl* csl) {
  const ZString text = csl->get("text");
  recorded.push_back(std::string(text.text(), static_cast<size_t>(text.length())));
  return ZString();
}

TEST(GameTimer, CallsTheScriptFunctionThroughTheHost) {
  testsupport::ScratchDir dir;
  dir.Write("timer.csl", "var tick() { record(\"tick\"); }\nvar broken() { var z = 0; return 1 / z; }\n");
  testsupport::FakeClock clock;
  recorded.clear();
  testing::internal::CaptureStderr();
  pCSLHandler.Init();
  pCSLHandler.RegisterNatives({{"record(const text)", Record}});
  pCSLHandler.LoadScript(dir.File("timer.csl").c_str());

  pGame.SetTimer("tick", 50);
  clock.Advance(50);
  pGame.Handle();
  EXPECT_EQ(recorded, std::vector<std::string>{"tick"});

  // A script error in the timer's function is the host's to log; the game goes on.
  pGame.SetTimer("broken", 10);
  clock.Advance(10);
  pGame.Handle();
  pGame.Handle();
  pCSLHandler.DeInit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "CSL | initializing...\ntimer.csl(broken) : divide by zero \n");
}

}  // namespace
