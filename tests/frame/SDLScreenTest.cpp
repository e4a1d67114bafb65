/*
 * Opens real OpenGL windows through SDL and reads back what they set up: the clear colour, the
 * fixed drawing state, the projection, the caption and the fonts. The fixture writes the size and
 * cursor globals first, because the window takes them when it is built, and closes the window
 * after each test. Where code reaches the window through pSDLScreen, the test points that global
 * at its own window for the call and then puts the old value back. Frame counting runs on a fake
 * clock. The last test covers a window that could not open.
 */
#include "SDLScreen.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <glob.h>

#include <cmath>
#include <cstdlib>

#include "Config.h"
#include "SDLEvent.h"
#include "support/FakeClock.h"
#include "support/GLTestWindow.h"

namespace {

// The font tests need this file on the machine; without it their assertions fail, they are not
// skipped.
constexpr char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Closing the window unloads Mesa's driver, and the leak checker could then no longer tell its
// lifetime allocations (which its suppressions name) from ours. Kept loaded, they keep its name.
const bool kDriverKept = [] {
  // Runs before main, as the initialiser of a namespace-scope constant, so before a window can
  // load the driver. RTLD_NODELETE keeps the library mapped after its last close. Where the
  // pattern finds nothing, nothing is loaded and the tests run as usual.
  glob_t found;
  if (glob("/usr/lib/*/dri/swrast_dri.so", 0, nullptr, &found) == 0 && found.gl_pathc > 0) {
    dlopen(found.gl_pathv[0], RTLD_NOW | RTLD_NODELETE);
  }
  globfree(&found);
  return true;
}();

// SDL hands out a pointer to its own string, so the text is copied; a caption that was never set
// gives an empty string.
std::string Caption() {
  char* title = nullptr;
  SDL_WM_GetCaption(&title, nullptr);
  return title ? title : "";
}

// A real window of 320 x 240 on the test display, as start-up opens it.
class SDLScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves out the test's body, but TearDown still runs, with screen_ still null.
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display for an OpenGL window";
    testsupport::HoldDisplay();  // each test closes its window and opens one anew
    // These must be set before the window is made, as its constructor takes no arguments and reads
    // the globals.
    WIDTH = 320;
    HEIGHT = 240;
    CURSOR = cursor_;
    screen_ = std::make_unique<SDLScreen>();
    ASSERT_TRUE(screen_->IsReady()) << "the window did not open: " << SDL_GetError();
  }
  void TearDown() override {
    // Closes the window first, then sets the globals to fixed values for the tests that follow.
    screen_.reset();
    WIDTH = 640;
    HEIGHT = 480;
    CURSOR = 1;
    FONTSET.clear();
  }

  // A member rather than a constant so that a derived fixture can change it in its constructor,
  // which runs before SetUp.
  int cursor_ = 1;
  std::unique_ptr<SDLScreen> screen_;
};

TEST_F(SDLScreenTest, TheWindowClearsToGreyAndReadsBack) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  uint8_t rgba[4] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The frame is never swapped, so the cleared pixels are still in the back buffer.
  glReadBuffer(GL_BACK);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{319, 239}, std::pair{160, 120}}) {
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Half of 255 is 127.5, which a driver may store as 127 or 128; hence the tolerance of 1.
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(rgba[channel], 128, 1) << x << "," << y;
  }
  EXPECT_EQ(Caption(), "Quarn");
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);  // the GUI draws its own
}

TEST_F(SDLScreenTest, TheFixedStateThatDrawingReliesOn) {
  for (GLenum on : {GL_CULL_FACE, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_FOG, GL_BLEND, GL_ALPHA_TEST}) {
    EXPECT_TRUE(glIsEnabled(on)) << on;
  }
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  GLint value = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_LESS);
  glGetIntegerv(GL_FOG_MODE, &value);
  EXPECT_EQ(value, GL_LINEAR);
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
  EXPECT_EQ(value, GL_GREATER);
  glGetIntegerv(GL_BLEND_DST, &value);
  EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
  glGetIntegerv(GL_MATRIX_MODE, &value);
  EXPECT_EQ(value, GL_MODELVIEW);
  GLfloat reference = 0;
  glGetFloatv(GL_ALPHA_TEST_REF, &reference);
  EXPECT_NEAR(reference, 0.9, 1e-3);
  glGetIntegerv(GL_DEPTH_BITS, &value);
  // A driver may give more depth bits than were asked for, so only the lower bound is checked.
  EXPECT_GE(value, 16);
}

TEST_F(SDLScreenTest, PerspectiveOf45DegreesFollowsTheWindowShape) {
  GLfloat m[16];
  glGetFloatv(GL_PROJECTION_MATRIX, m);
  // The cotangent of half the angle, about 2.414. It scales the height in m[5]; m[0] is the same
  // divided by the 4:3 shape, about 1.811.
  const float f = 1.0f / std::tan(22.5f * static_cast<float>(M_PI) / 180.0f);
  EXPECT_NEAR(m[5], f, 1e-4);
  EXPECT_NEAR(m[0], f / (320.0f / 240.0f), 1e-4);
  EXPECT_NEAR(m[10], -(100.0f + 1.0f) / (100.0f - 1.0f), 1e-4);  // near 1, far 100

  // Without that rule the aspect would be a division by zero; with it, it is 320 / 1.
  screen_->Resize(320, 0);  // a height of 0 counts as 1
  EXPECT_FLOAT_EQ(screen_->GetAspect(), 320);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 320);
  EXPECT_EQ(viewport[3], 1);
  glGetFloatv(GL_PROJECTION_MATRIX, m);
  EXPECT_NEAR(m[0], f / 320, 1e-6);
}

// A resize of the window, as the event pump takes it from SDL, reaches the program's window.
TEST_F(SDLScreenTest, AResizeEventReachesTheWindow) {
  // The pump reaches the window through this global. It is put back before the checks, so a
  // failure cannot leave it pointing at a window that is gone.
  SDLScreen* saved = pSDLScreen;
  pSDLScreen = screen_.get();
  SDLEvent pump;
  SDL_Event event{};
  event.type = SDL_VIDEORESIZE;
  event.resize.w = 200;
  event.resize.h = 100;
  pump.HandleEvent(event, 0);
  pSDLScreen = saved;
  EXPECT_FLOAT_EQ(screen_->GetAspect(), 2);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 200);
  EXPECT_EQ(viewport[3], 100);
}

TEST_F(SDLScreenTest, TheCaptionCountsTheFramesOfTheLastSecond) {
  testsupport::FakeClock clock(5000);
  // The call that restarts the counter also shows its one frame, hence "fps: 1" until the next
  // update. After 300 steps of 3 ms 900 ms have passed; 34 more make 1002 ms and 334 frames, and
  // the caption changes.
  screen_->ShowFps();  // more than a second since the start: the counter restarts here
  for (int i = 0; i < 300; ++i) {
    clock.Advance(3);
    screen_->ShowFps();
  }
  EXPECT_EQ(Caption(), "Quarn, fps: 1");  // 900 ms: not yet
  for (int i = 0; i < 34; ++i) {
    clock.Advance(3);
    screen_->ShowFps();
  }
  EXPECT_EQ(Caption(), "Quarn, fps: 334");
}

// The tick counter wraps after 49.7 days of running.
TEST_F(SDLScreenTest, TheCaptionKeepsCountingAcrossTheTickCounterWrap) {
  // The clock starts 256 ms before the wrap. Ten steps of 101 ms make 1010, and the unsigned
  // difference across the wrap is still 1010, so the tenth frame updates the caption.
  testsupport::FakeClock clock(0xFFFFFF00u);
  screen_->ShowFps();
  for (int i = 0; i < 10; ++i) {
    clock.Advance(101);  // on past the wrap to 754
    screen_->ShowFps();
  }
  EXPECT_EQ(Caption(), "Quarn, fps: 10");
}

TEST_F(SDLScreenTest, FontsAreReplacedByIdWithTheirHue) {
  screen_->RegisterFont(1, kFont, 12, 5);
  ASSERT_NE(screen_->GetFont(1), nullptr);
  // 20 pixels lies between the heights of the two sizes, so the height tells which font holds the
  // id.
  EXPECT_LT(TTF_FontHeight(screen_->GetFont(1)), 20);
  EXPECT_EQ(screen_->GetFontHue(1), 5);
  screen_->RegisterFont(1, kFont, 20, 0);
  ASSERT_NE(screen_->GetFont(1), nullptr);
  EXPECT_GT(TTF_FontHeight(screen_->GetFont(1)), 20);  // the second font took the id
  EXPECT_EQ(screen_->GetFontHue(1), 0);

  testing::internal::CaptureStderr();
  screen_->RegisterFont(1, "missing.ttf", 12, 7);
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("TTF Load failed: ", 0), 0u);
  // A failed load leaves the id with no font; the earlier one does not stay in use.
  EXPECT_EQ(screen_->GetFont(1), nullptr);
}

TEST_F(SDLScreenTest, TheFontListIsOpenedOnceTheWindowExists) {
  FONTSET = {{2, kFont, "Sans", 10, 0x12345}, {3, kFont, "Sans", 14, 0}};
  SDLScreen* saved = pSDLScreen;
  pSDLScreen = nullptr;
  // Without a window there is nothing to hold the fonts, and the call reports that by returning
  // false.
  EXPECT_FALSE(Config::RegisterFonts());
  pSDLScreen = screen_.get();
  EXPECT_TRUE(Config::RegisterFonts());
  pSDLScreen = saved;
  EXPECT_NE(screen_->GetFont(2), nullptr);
  // 0x12345 loses its top digit and becomes 0x2345.
  EXPECT_EQ(screen_->GetFontHue(2), 0x2345);  // only the low 16 bits count
  EXPECT_NE(screen_->GetFont(3), nullptr);
  screen_->ClearFonts();
  EXPECT_EQ(screen_->GetFont(2), nullptr);
}

class SDLScreenWithCursor : public SDLScreenTest {
 protected:
  // SetUp copies cursor_ into CURSOR later, so setting it here is early enough.
  SDLScreenWithCursor() { cursor_ = 0; }
};

TEST_F(SDLScreenWithCursor, CursorZeroKeepsTheSystemCursor) { EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE); }

TEST(SDLScreenWithoutVideo, ExistsButIsNotReady) {
  const char* saved = getenv("SDL_VIDEODRIVER");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string previous = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  {
    // The inner block destroys the screen while the made-up driver name is still set; the
    // environment is restored after that.
    SDLScreen screen;
    EXPECT_FALSE(screen.IsReady());
    screen.Resize(10, 10);  // drawing operations do nothing
    screen.ShowFps();
    // With no window there is no size to derive these from, so callers get neutral values: a
    // square shape, full alpha and full intensity.
    EXPECT_FLOAT_EQ(screen.GetAspect(), 1);
    EXPECT_EQ(screen.GetDrawAlpha(), 255);
    EXPECT_FLOAT_EQ(screen.GetDrawIntensity(), 1);
  }
  if (saved) {
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
}

}  // namespace
