#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "Config.h"
#include "GuiTestSupport.h"
#include "SDLScreen.h"
#include "datawriter/FontWriter.h"
#include "datawriter/HueWriter.h"
#include "loaders/FontLoader.h"
#include "loaders/HueLoader.h"
#include "support/ProgramWindow.h"
#include "support/ScratchDir.h"

namespace guitest {

// Bitmap fonts of known glyphs and hues of known colours, given to the loaders for one test.
// Font 0 has glyphs of different sizes; fonts 1 to 3 have every glyph 10 x 16 and white; font 4
// is font 3 with a red a, a green b and a blue c.
struct TestFonts {
  static constexpr int kVaried = 0;
  static constexpr int kUniform = 3;
  static constexpr int kColoured = 4;
  static constexpr int kGlyphWidth = 10;
  static constexpr int kGlyphHeight = 16;
  static constexpr uint16_t kWhite = 0x7FFF;  // colour index 31, drawn as 248 in each channel
  // Hue kRamp has colour i = blue i (drawn as blue 8 x i); hue kRed is red at its brightest.
  static constexpr int kRamp = 5;
  static constexpr int kRed = 7;

  TestFonts() {
    datawriter::FontWriter fonts;
    std::vector<datawriter::Image16> varied(datawriter::FontWriter::kGlyphs, datawriter::Image16(3, 3, kWhite));
    varied['A' - 32] = datawriter::Image16(7, 12, kWhite);
    varied['b' - 32] = datawriter::Image16(5, 9, kWhite);
    // 'm': one row of the colour indices 1, 10, 20 and 31, then one transparent pixel.
    datawriter::Image16 indices(5, 1);
    const uint16_t index[] = {1, 10, 20, 31};
    for (int i = 0; i < 4; ++i) indices.At(i, 0) = uint16_t(index[i] << 10);
    varied['m' - 32] = indices;
    fonts.AddFont(varied);
    const std::vector<datawriter::Image16> uniform(datawriter::FontWriter::kGlyphs,
                                                   datawriter::Image16(kGlyphWidth, kGlyphHeight, kWhite));
    for (int font = 1; font <= 3; ++font) fonts.AddFont(uniform);
    std::vector<datawriter::Image16> coloured = uniform;
    const uint16_t colours[] = {0x7C00, 0x03E0, 0x001F};
    for (int i = 0; i < 3; ++i) coloured['a' - 32 + i] = datawriter::Image16(kGlyphWidth, kGlyphHeight, colours[i]);
    fonts.AddFont(coloured);
    pFontLoader.Read(fonts.Bytes());

    datawriter::HueWriter hues;
    datawriter::HueRecord ramp, red;
    for (int i = 0; i < 32; ++i) ramp.colors[i] = uint16_t(i);
    red.colors[31] = 0x7C00;
    hues.Set(kRamp, ramp);
    hues.Set(kRed, red);
    pHueLoader.Read(hues.Bytes());
  }
  ~TestFonts() {
    pFontLoader.DeInit();
    pHueLoader.DeInit();
  }
};

// DejaVu Sans at 12 points as TrueType font 1, opened through the font list of a config.xml
// as start-up opens it, in the locale of the environment as start-up sets it.
struct TrueTypeFonts {
  static constexpr int kFont = 1;

  TrueTypeFonts() : locale(setlocale(LC_ALL, nullptr)) {
    setlocale(LC_ALL, "");
    dir.Write("xml/config.xml",
              "<CONFIG><FONTSET><FONT ID='1' FILE='/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf' NAME='Sans' "
              "SIZE='12' HUE='0'/></FONTSET></CONFIG>");
    testsupport::WorkingDir inside(dir.Path());
    loaded = Config::Load() && Config::RegisterFonts() && pSDLScreen->GetFont(kFont);
  }
  ~TrueTypeFonts() {
    FONTSET.clear();
    if (pSDLScreen) pSDLScreen->ClearFonts();
    setlocale(LC_ALL, locale.c_str());
  }

  std::string locale;
  testsupport::ScratchDir dir;
  bool loaded = false;
};

// The back buffer after a GUI pass, read once and looked at by screen position (y downward).
class Frame {
 public:
  Frame() : pixels_(size_t(WIDTH) * size_t(HEIGHT) * 4) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }
  // Red, green and blue at a screen position.
  std::vector<int> At(int x, int y) const {
    const uint8_t* p = &pixels_[(size_t(HEIGHT - 1 - y) * size_t(WIDTH) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  // Whether any pixel of x0..x1 - 1, y0..y1 - 1 differs from the background colour.
  bool InkIn(int x0, int y0, int x1, int y1, const std::vector<int>& background) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(x, y) != background) return true;
    return false;
  }
  // Whether every pixel with ink lies inside the box.
  bool InkOnlyIn(int x0, int y0, int x1, int y1, const std::vector<int>& background) const {
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x)
        if ((x < x0 || x >= x1 || y < y0 || y >= y1) && At(x, y) != background) return false;
    return true;
  }

 private:
  std::vector<uint8_t> pixels_;
};

// GUI tests in the program's own window: the root's 2D pass over a cleared background.
class WidgetDrawTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    window_ = OpenProgramWindow();
    if (!window_) GTEST_SKIP() << "no display for the program's window";
  }

  void DrawFrame(const std::vector<int>& background = {0, 0, 0}) {
    glClearColor(background[0] / 255.0f, background[1] / 255.0f, background[2] / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pGUIHandler.Draw();
  }
  void ExpectColour(const Frame& frame, int x, int y, const std::vector<int>& rgb, int tolerance = 2) const {
    const std::vector<int> seen = frame.At(x, y);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], rgb[i], tolerance) << "channel " << i << " at " << x << ", " << y;
  }

  testsupport::GLTestWindow* window_ = nullptr;
};

}  // namespace guitest
