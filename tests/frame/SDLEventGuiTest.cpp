// The event pump offers keys, buttons and motion to the GUI first.
#include <gtest/gtest.h>

#include "MacroTable.h"
#include "SDLEvent.h"
#include "ScriptCall.h"
#include "Ticks.h"
#include "gui/GuiTestSupport.h"
#include "support/FakeClock.h"
#include "support/FakeInput.h"

namespace {

class SDLEventGuiTest : public guitest::GuiTest {
 protected:
  void SetUp() override {
    guitest::GuiTest::SetUp();
    probe_ = new guitest::Probe(0, 0, 100, 100);
    pGUIHandler.AddControl(probe_);
  }

  void Key(SDLKey key, Uint16 unicode, SDLMod mod) {
    pump_.HandleEvent(testsupport::KeyEvent(key, unicode, mod), GetTicks());
  }
  void Button(Uint8 type, Uint8 button, int x, int y) {
    pump_.HandleEvent(testsupport::ButtonEvent(type, button, x, y), GetTicks());
  }
  void Motion(int x, int y, int dx, int dy, Uint8 buttons) {
    pump_.HandleEvent(testsupport::MotionEvent(x, y, buttons, dx, dy), GetTicks());
  }

  testsupport::FakeClock clock_;
  testsupport::FakeKeyboard keyboard_;
  SDLEvent pump_;
  guitest::Probe* probe_ = nullptr;
};

TEST_F(SDLEventGuiTest, AKeyThatAControlTakesIsPumpedAtOnceAndNeverQuits) {
  probe_->takeAll = true;
  // What the control raises while it takes the key is acted on before the key handling ends.
  probe_->onOffer = [](guitest::Probe* probe) { probe->Close(); };
  keyboard_.HoldEscape(true);
  Key(SDLK_ESCAPE, 27, KMOD_LSHIFT);
  EXPECT_FALSE(pump_.GetQuit());
  EXPECT_TRUE(pGUIHandler.Controls().empty());
}

TEST_F(SDLEventGuiTest, AMacroRunsBeforeTheGuiIsOfferedItsKeyAndAlsoWhenAControlTakesIt) {
  static int offeredBeforeCall;
  offeredBeforeCall = -1;
  static guitest::Probe* probe;
  probe = probe_;
  pScriptCall = [](const std::string&, const std::vector<std::string>&) {
    offeredBeforeCall = int(probe->offered.size());
  };
  MacroTable table;
  Macro macro;
  macro.key = SDLK_F5;
  table.emplace(SDLK_F5, macro);
  pMacroTable = &table;
  probe_->takeAll = true;
  Key(SDLK_F5, 0, KMOD_NONE);
  pMacroTable = nullptr;
  pScriptCall = CallScriptHost;
  EXPECT_EQ(offeredBeforeCall, 0);
  EXPECT_EQ(probe_->offered.size(), 1u);
}

TEST_F(SDLEventGuiTest, KeysCarryTheCharacterOrElseTheKeySymbolAndTheModifiers) {
  Key(SDLK_a, 0xE9, KMOD_LSHIFT);
  Key(SDLK_F1, 0, KMOD_NONE);
  ASSERT_EQ(probe_->offered.size(), 2u);
  EXPECT_EQ(probe_->offered[0], (gui_message{gui_message::kKey, 0xE9, KMOD_LSHIFT}));
  EXPECT_EQ(probe_->offered[1], (gui_message{gui_message::kKey, SDLK_F1, KMOD_NONE}));
  keyboard_.HoldEscape(true);
  Key(SDLK_a, 'a', KMOD_NONE);
  EXPECT_TRUE(pump_.GetQuit());
}

TEST_F(SDLEventGuiTest, ButtonsThatAControlTakesNeverReachTheWorld) {
  pGUIHandler.SetTranslation(10, 20);
  pGUIHandler.SetDragging(true);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 80);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 80);
  ASSERT_EQ(probe_->offered.size(), 2u);
  EXPECT_EQ(probe_->offered[0], (gui_message{gui_message::kMouseDown, 50, 60, SDL_BUTTON_LEFT}));
  EXPECT_EQ(probe_->offered[1], (gui_message{gui_message::kMouseUp, 50, 60, SDL_BUTTON_LEFT}));
  EXPECT_FALSE(pump_.Clicks().Pending());
  EXPECT_FALSE(pGUIHandler.IsDragging());
  // Outside every control the release becomes a click of the world, at the screen position.
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 300);
  ASSERT_TRUE(pump_.Clicks().Pending());
  EXPECT_EQ(pump_.Clicks().Pending()->x, 300);
  // The wheel is never offered.
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 50, 50);
  EXPECT_EQ(probe_->offered.size(), 3u);
}

TEST_F(SDLEventGuiTest, MotionKeepsTheMousePositionAndIsPumpedAtOnceWhenTaken) {
  pGUIHandler.SetFocus(probe_->GetId());
  Motion(40, 30, 4, -3, SDL_BUTTON(SDL_BUTTON_LEFT));
  EXPECT_EQ(pGUIHandler.GetMouseX(), 40);
  EXPECT_EQ(pGUIHandler.GetMouseY(), 30);
  ASSERT_EQ(probe_->offered.size(), 1u);
  EXPECT_EQ(probe_->offered[0], (gui_message{gui_message::kMouseMotion, 40, 30, 4, -3, SDL_BUTTON(SDL_BUTTON_LEFT)}));
  EXPECT_EQ(probe_->x, 4);  // the focused control moved with the held mouse
  EXPECT_FALSE(pump_.IsDragging());
}

// While the mouse turns the camera the GUI's cursor stays where the turn began; the first motion
// without the buttons ends the turn, and from the next one on the cursor follows again.
TEST_F(SDLEventGuiTest, TheGuiCursorStaysPutWhileTheCameraIsDragged) {
  const Uint8 turn = SDL_BUTTON(SDL_BUTTON_LEFT) | SDL_BUTTON(SDL_BUTTON_RIGHT);
  Motion(300, 200, 0, 0, 0);  // over the world, outside the probe
  Motion(310, 200, 10, 0, turn);
  ASSERT_TRUE(pump_.IsCameraDragging());
  Motion(350, 240, 40, 40, turn);
  EXPECT_EQ(pGUIHandler.GetMouseX(), 310);
  EXPECT_EQ(pGUIHandler.GetMouseY(), 200);
  Motion(360, 250, 10, 10, 0);
  EXPECT_FALSE(pump_.IsCameraDragging());
  Motion(365, 255, 5, 5, 0);
  EXPECT_EQ(pGUIHandler.GetMouseX(), 365);
  EXPECT_EQ(pGUIHandler.GetMouseY(), 255);
}

}  // namespace
