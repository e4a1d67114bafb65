/*
 * Feeds hand-made SDL events to the event pump and checks what becomes of them: a request to quit,
 * a pending click, a world drag or a change of the camera. Events go straight into HandleEvent,
 * stamped with the ticks of a fake clock, so the timing is exact. Clicks need a further step,
 * since a release only makes one pending and a later Poll delivers it. The pump's flags carry over
 * from one event to the next, so the order of events within a test matters. The camera is a global
 * that the tests share.
 */
#include "SDLEvent.h"

#include <gtest/gtest.h>

#include "Ticks.h"
#include "renderer/3d/Camera.h"
#include "support/FakeClock.h"
#include "support/FakeInput.h"

namespace {

// The pump on a clock and a keyboard that the test controls, and the camera as it starts.
class SDLEventTest : public testing::Test {
 protected:
  // The camera outlives the fixture, so it is reset before and after; a zoom or turn left by one
  // test would shift the values the next expects.
  SDLEventTest() { pCamera.Reset(); }
  ~SDLEventTest() override { pCamera.Reset(); }

  void Key(SDLKey key) { pump_.HandleEvent(testsupport::KeyEvent(key), GetTicks()); }
  void Button(Uint8 type, Uint8 button, int x, int y) {
    pump_.HandleEvent(testsupport::ButtonEvent(type, button, x, y), GetTicks());
  }
  void Motion(int x, int y, Uint8 buttons, int dx = 0, int dy = 0) {
    pump_.HandleEvent(testsupport::MotionEvent(x, y, buttons, dx, dy), GetTicks());
  }

  testsupport::FakeClock clock_;
  testsupport::FakeKeyboard keyboard_;
  SDLEvent pump_;
};

TEST_F(SDLEventTest, EscapeEndsTheProgramAsDoesAnyKeyWhileItIsHeld) {
  Key(SDLK_a);
  EXPECT_FALSE(pump_.GetQuit());
  // Sets the keyboard state that the pump asks for; the event that follows is still an ordinary
  // "a".
  keyboard_.HoldEscape(true);
  Key(SDLK_a);
  EXPECT_TRUE(pump_.GetQuit());
}

TEST_F(SDLEventTest, ATapOfEscapeThatIsNoLongerHeldDoesNotQuit) {
  Key(SDLK_ESCAPE);  // the key state counts, not the key of the event
  EXPECT_FALSE(pump_.GetQuit());
}

TEST_F(SDLEventTest, ClosingTheWindowEndsTheProgram) {
  SDL_Event event{};
  event.type = SDL_QUIT;
  pump_.HandleEvent(event, GetTicks());
  EXPECT_TRUE(pump_.GetQuit());
}

TEST_F(SDLEventTest, ReleasesBecomeClicksOnThePumpsClock) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60);
  ASSERT_TRUE(pump_.Clicks().Pending());
  EXPECT_EQ(pump_.Clicks().Pending()->x, 50);
  // A single click waits 300 ms, during which a second one could still follow: at 299 it is
  // pending, at 300 the next Poll delivers it.
  clock_.Advance(299);
  pump_.Poll();
  EXPECT_TRUE(pump_.Clicks().Pending());
  clock_.Advance(1);
  pump_.Poll();  // the single click is delivered
  EXPECT_FALSE(pump_.Clicks().Pending());
}

TEST_F(SDLEventTest, TheWheelZoomsOnItsPressesAndNeverMakesAClick) {
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 5, 5);
  // The zoom starts at 8 and each press of the wheel moves it by 0.8, here down to 7.2.
  EXPECT_FLOAT_EQ(pCamera.zoom, 8 - 0.8f);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP, 5, 5);
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN, 5, 5);
  EXPECT_FLOAT_EQ(pCamera.zoom, 8 - 0.8f);  // releases do nothing
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, 5, 5);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, 5, 5);
  // Two presses the other way: 7.2 + 2 x 0.8 = 8.8.
  EXPECT_FLOAT_EQ(pCamera.zoom, 8 + 0.8f);
  EXPECT_FALSE(pump_.Clicks().Pending());
}

TEST_F(SDLEventTest, AWorldDragStartsBeyondTenPixelsInBothDirections) {
  const Uint8 left = SDL_BUTTON(SDL_BUTTON_LEFT);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
  // 20 pixels across but 5 down: one direction alone is not enough.
  Motion(120, 105, left);
  EXPECT_FALSE(pump_.IsDragging());
  // 11 down but exactly 10 across: the limit itself does not count as beyond it.
  Motion(110, 111, left);
  EXPECT_FALSE(pump_.IsDragging());
  Motion(89, 89, 0);  // far enough, but the button is up
  EXPECT_FALSE(pump_.IsDragging());
  // 11 pixels both ways from the press at 100, 100, to the upper left, so the distance counts
  // without its sign.
  Motion(89, 89, left);
  EXPECT_TRUE(pump_.IsDragging());
  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 89, 89);
  EXPECT_FALSE(pump_.IsDragging());
}

TEST_F(SDLEventTest, TheCameraTurnsWhileLeftAndRightOrMiddleAreHeld) {
  const Uint8 left = SDL_BUTTON(SDL_BUTTON_LEFT), right = SDL_BUTTON(SDL_BUTTON_RIGHT);
  // The right button alone turns nothing, which also shows the starting yaw of 225.
  Motion(10, 10, right, 6, 3);
  EXPECT_FALSE(pump_.IsCameraDragging());
  EXPECT_FLOAT_EQ(pCamera.yaw, 225);
  Motion(10, 10, left | SDL_BUTTON(SDL_BUTTON_MIDDLE), 6, 3);
  EXPECT_TRUE(pump_.IsCameraDragging());
  // 3 pixels down give 3 / 3 = 1 degree of pitch; 6 pixels right take 6 / 3 = 2 degrees from the
  // yaw, 225 to 223.
  EXPECT_FLOAT_EQ(pCamera.pitch, 1);   // a third of a degree per pixel down
  EXPECT_FLOAT_EQ(pCamera.yaw, 223);   // and to the left per pixel right
  Motion(10, 10, left | right, 1, 0);
  EXPECT_FLOAT_EQ(pCamera.yaw, 223 - 1 / 3.0f);
  Motion(10, 10, right);  // still turning: the flag stays until both are up
  EXPECT_TRUE(pump_.IsCameraDragging());
  // Left alone ends the turn: the two buttons that must be up are right and middle, while left is
  // needed only to begin.
  Motion(10, 10, left);
  EXPECT_FALSE(pump_.IsCameraDragging());
}

TEST_F(SDLEventTest, AMissingMotionRecordIsLoggedAndIgnored) {
  testing::internal::CaptureStderr();
  pump_.HandleMouseMotion(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Null event pointer in SDLEvent::HandleMouseMotion\n");
}

}  // namespace
