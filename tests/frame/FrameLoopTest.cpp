// The frame loop and the GUI root's quit request, which scripts raise through a GUI message.

#include "FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "SDLEvent.h"
#include "ScriptCall.h"
#include "gui/GUIHandler.h"
#include "support/ProgramWindow.h"

namespace {

int passes = 0;

// A script timer that runs in every pass and counts them: in the first it asks to quit; a loop
// that goes on regardless is ended after a few passes by closing the window.
void CountPass(const std::string&, const std::vector<std::string>&) {
  ++passes;
  if (passes == 1) {
    const gui_message quit{gui_message::kQuit};
    pGUIHandler.PostMessage(&quit);
  } else if (passes == 4) {
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
  }
  pGame.SetTimer("pass", 0);
}

class FrameLoop : public testing::Test {
 protected:
  void SetUp() override {
    if (!OpenProgramWindow()) GTEST_SKIP() << "no display for the program's window";
    pGUIHandler.Reset();
    saved_ = pSDLEvent;
    pSDLEvent = &pump_;
    pScriptCall = CountPass;
    passes = 0;
  }
  void TearDown() override {
    pScriptCall = CallScriptHost;
    pSDLEvent = saved_;
    pGame.SetTimer("", 0);
    pGUIHandler.Reset();
  }

  SDLEvent pump_;
  SDLEvent* saved_ = nullptr;
};

TEST_F(FrameLoop, AQuitAskedForDuringAPassEndsTheLoopBeforeTheNext) {
  pGame.SetTimer("pass", 0);
  RunFrameLoop();
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(pGUIHandler.GetQuitRequest(), 0);  // used up
  EXPECT_FALSE(pump_.GetQuit());
}

TEST_F(FrameLoop, AQuitAskedForBeforeTheLoopEndsItAtOnce) {
  pGame.SetTimer("pass", 0);
  pGUIHandler.SetQuitRequest(-1);
  RunFrameLoop();
  EXPECT_EQ(passes, 0);
}

}  // namespace
