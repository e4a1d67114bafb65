// The GUI's 2D pass in a real window: controls at known places and alphas, read back pixel by
// pixel. Probes lie inside shapes, off their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Config.h"
#include "GuiTestSupport.h"
#include "TextTestSupport.h"
#include "datawriter/GumpWriter.h"
#include "datawriter/HueWriter.h"
#include "gui/Container.h"
#include "gui/GumpCache.h"
#include "gui/TexturedQuad.h"
#include "loaders/HueLoader.h"
#include "loaders/ImageFiles.h"
#include "renderer/CharacterList.h"
#include "renderer/TextureRef.h"
#include "support/FakeClock.h"
#include "support/GLTestWindow.h"

namespace {

using testsupport::GLTestWindow;

// An opaque block of one colour (R in the lowest byte), its image filling it.
Texture* Solid(uint32_t rgba, int size) {
  std::vector<uint32_t> pixels(size_t(size) * size, rgba);
  auto* texture = new Texture();
  EXPECT_TRUE(texture->LoadFromData(pixels.data(), size, size, 32, GL_NEAREST, false));
  texture->SetImageSize(size, size);
  return texture;
}

// A widget that draws one texture at its place and size with its alpha.
class Swatch : public GUI::Control {
 public:
  Swatch(Texture* texture, int32_t x, int32_t y, int32_t size) : texture_(TextureRef::Adopt(texture)) {
    this->x = x;
    this->y = y;
    width = height = size;
  }
  void Draw(GUI::GumpCache& cache) override {
    GUI::Control::Draw(cache);
    GUI::DrawTexture(texture_.Get(), x, y, width, height, GetAlpha(), false);
  }

 private:
  TextureRef texture_;
};

// A widget that draws a gump from the cache at its texture size.
class GumpSwatch : public GUI::Control {
 public:
  GumpSwatch(int32_t gump, int32_t x, int32_t y) : gump_(gump) {
    this->x = x;
    this->y = y;
  }
  void Draw(GUI::GumpCache& cache) override {
    GUI::Control::Draw(cache);
    GUI::DrawTexture(cache.GetGumpTexture(gump_), x, y, 0, 0, GetAlpha(), false);
  }

 private:
  int32_t gump_;
};

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFFFF0000;

class GuiDrawTest : public guitest::GuiTest {
 protected:
  void SetUp() override {
    guitest::GuiTest::SetUp();
    window_ = GLTestWindow::Get();
    if (!window_) GTEST_SKIP() << "no display for an OpenGL window";
    ASSERT_EQ(WIDTH, GLTestWindow::kWidth);
    ASSERT_EQ(HEIGHT, GLTestWindow::kHeight);
  }
  void TearDown() override {
    guitest::GuiTest::TearDown();
    CURSOR = 1;
  }

  // The frame as the window sets it up, then the GUI pass.
  void DrawFrame() {
    window_->Begin2D();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    pGUIHandler.Draw();
  }
  // The state the GUI pass draws its quads in, for drawing them without it.
  void BeginQuads() {
    window_->Begin2D();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
  }
  // The colour at a screen position (y downward), as red, green, blue.
  std::vector<int> At(int x, int y) const {
    const uint32_t pixel = window_->Pixel(x, GLTestWindow::kHeight - 1 - y);
    return {testsupport::Red(pixel), testsupport::Green(pixel), testsupport::Blue(pixel)};
  }
  void ExpectColour(int x, int y, std::vector<int> rgb) const {
    const std::vector<int> seen = At(x, y);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(seen[i], rgb[i], 2) << "channel " << i << " at " << x << ", " << y;
    }
  }

  // A window at (100, 50) on page 1: red at (10, 10) and half-transparent green over its
  // corner at (30, 30), both 40 x 40; blue on page 2; a gump of the gump file at (150, 150).
  GUI::Container* BuildWindow() {
    auto* window = new GUI::Container();
    window->x = 100;
    window->y = 50;
    window->width = window->height = 300;
    window->SetCurrentPage(1);
    pGUIHandler.AddControl(window);
    EXPECT_TRUE(window->AddControl(new Swatch(Solid(kRed, 8), 10, 10, 40)));
    auto* green = new Swatch(Solid(kGreen, 8), 30, 30, 40);
    green->SetAlpha(128);
    EXPECT_TRUE(window->AddControl(green));
    auto* blue = new Swatch(Solid(kBlue, 8), 200, 10, 40);
    blue->page = 2;
    EXPECT_TRUE(window->AddControl(blue));
    auto* gump = new GumpSwatch(5, 150, 150);
    gump->page = 1;
    EXPECT_TRUE(window->AddControl(gump));
    return window;
  }

  GLTestWindow* window_ = nullptr;
};

TEST_F(GuiDrawTest, AContainerDrawsItsChildrenInPlaceOnItsPageWithTheirAlphas) {
  ImageFiles files;
  files.gumps.SetCount(6);
  files.gumps.Add(5, datawriter::EncodeGump(datawriter::Image16(20, 20, 0x03E0)), 20 << 16 | 20);
  files.Open();
  BuildWindow();
  DrawFrame();
  window_->SaveScreenshot("gui-container");
  ExpectColour(115, 65, {255, 0, 0});      // red alone
  ExpectColour(135, 85, {127, 128, 0});    // green at half over red
  ExpectColour(165, 115, {0, 128, 0});     // green at half over the black clear colour
  ExpectColour(320, 75, {0, 0, 0});        // the blue child is on another page
  ExpectColour(260, 210, {0, 248, 0});     // the gump file's 5-bit green, widened
  ExpectColour(245, 205, {0, 0, 0});       // left of the gump
  ExpectColour(105, 55, {0, 0, 0});        // a container draws no background
}

TEST_F(GuiDrawTest, TheTranslationShiftsEveryControl) {
  ImageFiles files;
  files.Open();
  BuildWindow();
  pGUIHandler.SetTranslation(30, 20);
  DrawFrame();
  ExpectColour(115, 65, {0, 0, 0});
  ExpectColour(145, 85, {255, 0, 0});
}

// An overhead text's element that tells where the modelview had moved it when it was drawn.
struct WhereDrawn : GUI::TextImage {
  int Width() const override { return 20; }
  int Height() const override { return 10; }
  void Draw(int x, int y) const override {
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    at.push_back({x + int(modelview[12]), y - int(modelview[13])});
  }
  static inline std::vector<std::pair<int, int>> at;
};

TEST_F(GuiDrawTest, OverheadTextsStayOverTheHeadsWhateverTheTranslation) {
  ImageFiles files;
  files.Open();
  const GUI::TextImageMaker saved = pMakeTextImage;
  pMakeTextImage = [](const std::string&, int, int) -> std::unique_ptr<GUI::TextImage> {
    return std::make_unique<WhereDrawn>();
  };
  // With the camera's identity matrices the head of a character at (-0.5, -0.5, -20) is the
  // middle of the window.
  pCharacterList.Add(1, -0.5f, -0.5f, -20, 400)->AddText("hello", 5000, 100);
  pGUIHandler.SetTranslation(30, 20);
  WhereDrawn::at.clear();
  DrawFrame();
  EXPECT_EQ(WhereDrawn::at, (std::vector<std::pair<int, int>>{{WIDTH / 2 - 10, HEIGHT / 2 - 10}}));
  pCharacterList.Clear();
  pMakeTextImage = saved;
}

TEST_F(GuiDrawTest, OverheadTextsAreDrawnAsTextElementsInTheirHue) {
  ImageFiles files;
  files.Open();
  guitest::TestFonts fonts;
  // Font 3 draws "aaa" 30 x 16, centred on the head in the middle of the window, above it.
  pCharacterList.Add(1, -0.5f, -0.5f, -20, 400)->AddText("aaa", 5000, guitest::TestFonts::kRamp);
  DrawFrame();
  pCharacterList.Clear();
  ExpectColour(WIDTH / 2 - 14, HEIGHT / 2 - 10, {0, 0, 241});
  ExpectColour(WIDTH / 2 + 14, HEIGHT / 2 - 2, {0, 0, 241});
  ExpectColour(WIDTH / 2 - 16, HEIGHT / 2 - 10, {0, 0, 0});
  ExpectColour(WIDTH / 2, HEIGHT / 2 + 2, {0, 0, 0});
}

TEST_F(GuiDrawTest, AFadingContainerFadesItsChildren) {
  ImageFiles files;
  files.Open();
  testsupport::FakeClock clock;
  GUI::Container* window = BuildWindow();
  window->StartFade(0, 1000);
  clock.Advance(500);
  DrawFrame();
  ExpectColour(115, 65, {127, 0, 0});
  clock.Advance(501);
  DrawFrame();
  ExpectColour(115, 65, {0, 0, 0});
}

TEST_F(GuiDrawTest, ControlsAreDrawnBottomToTopInZOrder) {
  pGUIHandler.AddControl(new Swatch(Solid(kRed, 8), 200, 200, 40));
  pGUIHandler.AddControl(new Swatch(Solid(kBlue, 8), 220, 220, 40));
  DrawFrame();
  ExpectColour(230, 230, {0, 0, 255});
  pGUIHandler.BringToFront(1);
  DrawFrame();
  ExpectColour(230, 230, {255, 0, 0});
}

bool targetCursorUp = false;
bool TargetCursorUp() { return targetCursorUp; }

TEST_F(GuiDrawTest, TheCursorStartsAndTheDraggedItemEndsAtTheMouse) {
  pGUIHandler.SetTexture(GUIHandler::kCursor, Solid(kRed, 16));
  pGUIHandler.SetTexture(GUIHandler::kDragImage, Solid(kGreen, 16));
  pGUIHandler.SetTranslation(50, 50);  // neither image is shifted with the controls
  pGUIHandler.SetMousePosition(300, 200);
  DrawFrame();
  ExpectColour(308, 208, {255, 0, 0});
  ExpectColour(292, 192, {0, 255, 0});
  ExpectColour(308, 192, {0, 0, 0});
  CURSOR = 0;
  DrawFrame();
  ExpectColour(308, 208, {0, 0, 0});
}

TEST_F(GuiDrawTest, WarModeAndATargetRequestChooseTheCursor) {
  struct Case {
    bool war;
    bool target;
    std::vector<int> colour;
  };
  pGUIHandler.SetTexture(GUIHandler::kWarCursor, Solid(0xFF0000FF, 16));
  pGUIHandler.SetTexture(GUIHandler::kWarTargetCursor, Solid(0xFF00FF00, 16));
  pGUIHandler.SetTexture(GUIHandler::kCursor, Solid(0xFFFF0000, 16));
  pGUIHandler.SetTexture(GUIHandler::kTargetCursor, Solid(0xFFFFFFFF, 16));
  pGUIHandler.SetTargetCursorQuery(TargetCursorUp);
  pGUIHandler.SetMousePosition(100, 100);
  for (const Case& c : {Case{false, false, {0, 0, 255}}, Case{false, true, {255, 255, 255}},
                        Case{true, false, {255, 0, 0}}, Case{true, true, {0, 255, 0}}}) {
    pGUIHandler.SetWarMode(c.war);
    targetCursorUp = c.target;
    DrawFrame();
    ExpectColour(105, 105, c.colour);
  }
}

TEST_F(GuiDrawTest, TexturesWithoutASizeDrawNothingAndZeroSizesTakeTheTextures) {
  BeginQuads();
  Texture empty;
  GUI::DrawTexture(&empty, 10, 10, 50, 50, 255, false);
  GUI::DrawTexture(nullptr, 10, 10, 50, 50, 255, false);
  TextureRef red = TextureRef::Adopt(Solid(kRed, 16));
  GUI::DrawTexture(red.Get(), 100, 100, 0, 0, 255, false);
  ExpectColour(30, 30, {0, 0, 0});
  ExpectColour(108, 108, {255, 0, 0});
  ExpectColour(120, 108, {0, 0, 0});
}

TEST_F(GuiDrawTest, GumpsStandUprightArtIsFlippedAndHuesTintTheQuad) {
  BeginQuads();
  // Rows 0..15 red, 16..31 blue: a gump shows row 0 on top, art (stored bottom row first) below.
  std::vector<uint32_t> rows(32 * 32, kBlue);
  std::fill(rows.begin(), rows.begin() + 32 * 16, kRed);
  TextureRef image = TextureRef::Adopt(new Texture());
  ASSERT_TRUE(image->LoadFromData(rows.data(), 32, 32, 32, GL_NEAREST, false));
  GUI::DrawTexture(image.Get(), 100, 100, 0, 0, 255, false);
  GUI::DrawTexture(image.Get(), 200, 100, 0, 0, 255, true);
  ExpectColour(116, 108, {255, 0, 0});
  ExpectColour(116, 124, {0, 0, 255});
  ExpectColour(216, 108, {0, 0, 255});
  ExpectColour(216, 124, {255, 0, 0});
  // A larger quad repeats the image.
  GUI::DrawTexture(image.Get(), 300, 200, 64, 64, 255, false);
  ExpectColour(316, 240, {255, 0, 0});
  ExpectColour(348, 256, {0, 0, 255});

  datawriter::HueWriter hues;
  datawriter::HueRecord blueHue;
  blueHue.colors[31] = 0x001F;
  hues.Set(3, blueHue);
  pHueLoader.Read(hues.Bytes());
  TextureRef white = TextureRef::Adopt(Solid(0xFFFFFFFF, 8));
  GUI::DrawHuedTexture(300, 100, 20, 20, white.Get(), 3, 255, false);
  GUI::DrawHuedTexture(340, 100, 20, 20, white.Get(), 0, 255, false);
  pHueLoader.DeInit();
  ExpectColour(310, 110, {0, 0, 248});
  ExpectColour(350, 110, {255, 255, 255});
}

}  // namespace
