// The texts above a character's head, drawn through elements that record where and how they
// were drawn.

#include "renderer/Character.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <vector>

#include "Config.h"
#include "datawriter/HueWriter.h"
#include "loaders/HueLoader.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/Matrix.h"
#include "support/FakeClock.h"
#include "support/GLTestWindow.h"

#include "renderer/3d/TestProjection.h"

namespace {

// One call of Draw: the text, the window position passed in, and the OpenGL colour that was
// current at that moment.
struct Drawn {
  std::string text;
  int x, y;
  float colour[4];
};
std::vector<Drawn> drawn;
// Goes up in the constructor and down in the destructor, so a test can tell that an expired text
// also released its element.
int elementsAlive = 0;

// Ten pixels a character wide, twelve high.
class RecordingElement : public GUI::TextImage {
 public:
  explicit RecordingElement(std::string text) : text_(std::move(text)) { ++elementsAlive; }
  ~RecordingElement() override { --elementsAlive; }
  int Width() const override { return 10 * int(text_.size()); }
  int Height() const override { return 12; }
  void Draw(int x, int y) const override {
    Drawn entry{text_, x, y, {}};
    // Draw is handed no colour, so the caller's choice of hue and alpha is read back from the
    // OpenGL state. This needs a current context, which is why the fixture gets a window first.
    glGetFloatv(GL_CURRENT_COLOR, entry.colour);
    drawn.push_back(entry);
  }

 private:
  std::string text_;
};

// Stands in for the program's text maker. It ignores the hue, so a colour seen in a test can only
// come from the OpenGL state set around Draw, and it expects font 3 for each text.
std::unique_ptr<GUI::TextImage> MakeRecording(const std::string& text, int hue, int font) {
  EXPECT_EQ(font, 3);
  return std::make_unique<RecordingElement>(text);
}

// A camera looking down -z from the origin of block (2, 3), so that a character at
// (15.5, 23.5, -100) has its head in the middle of the window.
class OverheadText : public testing::Test {
 protected:
  void SetUp() override {
    window_ = testsupport::GLTestWindow::Get();
    // GoogleTest still runs TearDown after a skip here. That is harmless, because saved_ was
    // filled when the fixture was constructed.
    if (!window_) GTEST_SKIP() << "no display for an OpenGL window";
    drawn.clear();
    pMakeTextImage = MakeRecording;
    PerspectiveMatrix(pCamera.projection, 90, float(WIDTH) / float(HEIGHT), 1, 100);
    MatrixIdentity(pCamera.modelview);
    pCamera.blockX = 2;
    pCamera.blockY = 3;
  }
  void TearDown() override {
    // The text maker, camera and hue table are globals, so they are put back here to keep one test
    // from changing the next.
    pMakeTextImage = saved_;
    pCamera.Reset();
    pHueLoader.DeInit();
  }

  testsupport::GLTestWindow* window_ = nullptr;
  GUI::TextImageMaker saved_ = pMakeTextImage;  // the program's own, back after each test
  testsupport::FakeClock clock_{10000};
  cCharacter character_{1};
};

TEST_F(OverheadText, StacksTheNewestTextRightAboveTheHeadAndCentresEach) {
  character_.x = 15.5f, character_.y = 23.5f, character_.z = -100;
  character_.AddText("older", 5000, 100);
  clock_.Advance(10);
  character_.AddText("newer!", 5000, 100);
  character_.RenderText();
  ASSERT_EQ(drawn.size(), 2u);
  // Each text is centred on the head: "newer!" is 60 pixels wide and starts 30 to the left,
  // "older" is 50 wide and starts 25 to the left. Window y grows downwards, so the newest has its
  // top 12 above the head and the older one 24 above.
  const int centreX = WIDTH / 2, headY = HEIGHT / 2;
  EXPECT_EQ(drawn[0].text, "newer!");
  EXPECT_EQ(drawn[0].x, centreX - 30);
  EXPECT_EQ(drawn[0].y, headY - 12);
  EXPECT_EQ(drawn[1].text, "older");
  EXPECT_EQ(drawn[1].x, centreX - 25);
  EXPECT_EQ(drawn[1].y, headY - 24);
  for (const Drawn& text : drawn) {
    EXPECT_FLOAT_EQ(text.colour[3], 1) << text.text;
    // This test loads no hue table, and hue 100 then comes out as white.
    EXPECT_FLOAT_EQ(text.colour[0] + text.colour[1] + text.colour[2], 3) << "white: " << text.text;
  }
}

TEST_F(OverheadText, FadesOverTheSecondHalfOfItsTimeAndGoesAfterIt) {
  character_.x = 15.5f, character_.y = 23.5f, character_.z = -100;
  // With a timeout of 1000 the text is opaque up to 500 ms, then falls in a straight line: at 750
  // it is (1000 - 750) / 500 = 0.5. At exactly 1000 it is still drawn, with alpha 0, and only at
  // 1001 is it removed.
  struct Case {
    uint32_t timeout, elapsed;
    float alpha;  // negative: gone
  } cases[] = {
      {1000, 0, 1},    {1000, 500, 1}, {1000, 750, 0.5f}, {1000, 1000, 0}, {1000, 1001, -1},
      {0, 0, 1},       {0, 1, 0},      {0, 2, -1},  // no timeout counts one millisecond
  };
  for (const Case& c : cases) {
    // Advance adds to the current time, so each case starts again from the same moment.
    clock_.Set(10000);
    character_.AddText("hi", c.timeout, 100);
    clock_.Advance(c.elapsed);
    drawn.clear();
    character_.RenderText();
    if (c.alpha < 0) {
      EXPECT_TRUE(drawn.empty()) << c.timeout << " ms after " << c.elapsed;
      EXPECT_TRUE(character_.overheadTexts.empty()) << c.timeout << " ms after " << c.elapsed;
      EXPECT_EQ(elementsAlive, 0);
    } else {
      ASSERT_EQ(drawn.size(), 1u) << c.timeout << " ms after " << c.elapsed;
      EXPECT_NEAR(drawn[0].colour[3], c.alpha, 1e-5) << c.timeout << " ms after " << c.elapsed;
    }
    // Texts that have not expired would otherwise still be there in the next case and break its
    // count of one.
    character_.overheadTexts.clear();
  }
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[3], 1);  // the drawing leaves the colour opaque
}

TEST_F(OverheadText, ShowsItsHue) {
  datawriter::HueRecord red;
  // 0x7C00 sets the five red bits of a 15-bit colour, 31, which becomes 31 * 8 = 248. The text
  // takes its colour from entry 31 of the hue.
  red.colors[31] = 0x7C00;
  datawriter::HueWriter hues;
  hues.Set(5, red);
  pHueLoader.Read(hues.Bytes());
  character_.x = 15.5f, character_.y = 23.5f, character_.z = -100;
  character_.AddText("red", 5000, 5);
  character_.RenderText();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0].colour[0], 248 / 255.0f);
  EXPECT_FLOAT_EQ(drawn[0].colour[1], 0);
  EXPECT_FLOAT_EQ(drawn[0].colour[2], 0);
}

TEST_F(OverheadText, DrawsNothingForAHeadBehindTheEyeButStillExpires) {
  character_.x = 15.5f, character_.y = 23.5f, character_.z = 100;  // above the eye, looking down
  character_.AddText("hidden", 1000, 100);
  character_.RenderText();
  EXPECT_TRUE(drawn.empty());
  // Not being drawn must not remove the text; only its time does.
  EXPECT_EQ(character_.overheadTexts.size(), 1u);
  clock_.Advance(1001);
  character_.RenderText();
  EXPECT_TRUE(character_.overheadTexts.empty());
  EXPECT_EQ(elementsAlive, 0);
}

TEST_F(OverheadText, ExpiresTextsThatCouldNotBeRendered) {
  // Without a maker, AddText still stores the text but with a null element. RenderText has to pass
  // over that element and still count down the text's time.
  pMakeTextImage = nullptr;
  character_.AddText("unrendered", 1000, 100);
  EXPECT_EQ(character_.overheadTexts.front().element, nullptr);
  character_.RenderText();
  EXPECT_EQ(character_.overheadTexts.size(), 1u);
  clock_.Advance(1001);
  character_.RenderText();
  EXPECT_TRUE(character_.overheadTexts.empty());
}

}  // namespace
