// Texts rendered into text elements: the pixels of bitmap fonts before the upload, the
// textures of both kinds of font, measuring and translating.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Config.h"
#include "Game.h"
#include "Language.h"
#include "TextTestSupport.h"
#include "datawriter/DemoWorld.h"
#include "gui/BitmapText.h"
#include "gui/Label.h"
#include "gui/TextElement.h"
#include "gui/TextManager.h"
#include "loaders/PixelImage.h"
#include "renderer/Texture.h"
#include "support/ScratchDir.h"

namespace {

using guitest::TestFonts;
using guitest::TrueTypeFonts;

// The result of one off-screen paint: the layout with its measured size and end, and the pixels as
// they stand before an upload. The plain BitmapText tests read both and create no text element.
struct Painted {
  GUI::BitmapTextLayout layout;
  PixelImage pixels;
};

// Lays the text out first, since painting takes the finished layout. The font is dereferenced
// unchecked, so a TestFonts must be alive in the calling test. A limit of 0 means no limit: a
// hundred A's still come out 700 wide.
Painted Paint(const std::string& text, int hue = 0, int32_t limit = 0) {
  Painted painted;
  const FontEntry& font = *pFontLoader.GetFont(TestFonts::kVaried);
  painted.layout = GUI::LayOutBitmapText(font, text.c_str(), limit);
  GUI::PaintBitmapText(font, pHueLoader.GetHue(hue), text.c_str(), painted.layout, painted.pixels);
  return painted;
}

TEST(BitmapText, TexturesAreAtLeast64AndPowersOfTwo) {
  TestFonts fonts;
  struct Case {
    std::string text;
    int width, height, textureWidth, textureHeight;
  };
  // An A is 7 x 12 and a b 5 x 9, so ten A's measure 70 and go up to 128, while a hundred measure
  // 700 and go up to 1024. Control characters measure nothing yet still get the 64 x 64 minimum.
  for (const Case& c : {Case{std::string(10, 'A'), 70, 12, 128, 64}, Case{"bb", 10, 9, 64, 64},
                        Case{"\x01\t\x1f", 0, 0, 64, 64}, Case{std::string(100, 'A'), 700, 12, 1024, 64}}) {
    const Painted painted = Paint(c.text);
    EXPECT_EQ(painted.layout.width, c.width) << c.text;
    EXPECT_EQ(painted.layout.height, c.height) << c.text;
    EXPECT_EQ(painted.pixels.width, c.textureWidth) << c.text;
    EXPECT_EQ(painted.pixels.height, c.textureHeight) << c.text;
  }
  const Painted control = Paint("\x01\x02");
  for (uint32_t pixel : control.pixels.pixels) ASSERT_EQ(pixel, 0u);
}

TEST(BitmapText, GlyphsStandOnTheBottomLineInTheirColoursOrTheHuesByIndex) {
  TestFonts fonts;
  // A (7 x 12), then b (5 x 9), then the colour indices 1, 10, 20, 31 and a hole on one row.
  const Painted plain = Paint("A\x01" "bm");
  // 7 for A, nothing for the control character, 5 for b and 5 for m, whose hole counts as a
  // column.
  EXPECT_EQ(plain.layout.width, 17);
  EXPECT_EQ(plain.layout.height, 12);
  EXPECT_EQ(plain.pixels.At(0, 0), 0xFFF8F8F8u);
  // The line is 12 high and b only 9, so b begins at row 12 - 9 = 3.
  EXPECT_EQ(plain.pixels.At(7, 2), 0u);  // above the lower b
  EXPECT_EQ(plain.pixels.At(7, 3), 0xFFF8F8F8u);
  EXPECT_EQ(plain.pixels.At(12, 10), 0u);
  const int indices[] = {1, 10, 20, 31};
  // Without a hue the colour lands in the lowest byte, five bits widened by 8: index 31 gives 248,
  // or 0xF8.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plain.pixels.At(12 + i, 11), 0xFF000000u | uint32_t(indices[i] * 8)) << i;
  EXPECT_EQ(plain.pixels.At(16, 11), 0u);

  const Painted hued = Paint("bm", TestFonts::kRamp);
  EXPECT_EQ(hued.pixels.At(0, 0), 0xFFF80000u);  // white is index 31: the ramp's brightest blue
  // The line is now only 9 high, so m's single row is row 8, and it starts at x = 5, after b. The
  // same indices pick ramp entries, which land in the blue byte, 16 bits up.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hued.pixels.At(5 + i, 8), 0xFF000000u | uint32_t(indices[i] * 8) << 16) << i;
  // A hue must not fill the hole: pixels with no colour stay transparent.
  EXPECT_EQ(hued.pixels.At(9, 8), 0u);
}

TEST(BitmapText, GlyphsBeyondTheLimitAreLeftOut) {
  TestFonts fonts;
  const Painted painted = Paint("AAAA", 0, 20);
  // Two glyphs take 14 of the 20 pixels and a third would need 21. The layout's end is the index
  // of the first character left out.
  EXPECT_EQ(painted.layout.width, 14);
  EXPECT_EQ(painted.layout.end, 2u);
  EXPECT_EQ(painted.pixels.At(13, 0), 0xFFF8F8F8u);
  EXPECT_EQ(painted.pixels.At(14, 0), 0u);
}

TEST(TextManager, MeasuresBitmapTextsWholeWithoutRenderingThem) {
  TestFonts fonts;
  struct Case {
    const char* text;
    int font;
    int width, height;
  };
  // Widths add up glyph by glyph: 7 + 5 for "Ab", 3 * 10 for the uniform font. Font 9 does not
  // exist and measures 0 rather than failing.
  for (const Case& c : {Case{"Ab", TestFonts::kVaried, 12, 12}, Case{"A\x01\x1f", TestFonts::kVaried, 7, 12},
                        Case{"", TestFonts::kVaried, 0, 0}, Case{"abc", TestFonts::kUniform, 30, 16},
                        Case{"abc", 9, 0, 0}}) {
    EXPECT_EQ(GUI::cTextManager::GetTextWidth(c.text, uint16_t(c.font), false), c.width) << c.text;
    EXPECT_EQ(GUI::cTextManager::GetTextHeight(c.text, uint16_t(c.font), true), c.height) << c.text;
  }
  // Wider than any texture: measuring is not limited by what can be drawn.
  EXPECT_EQ(GUI::cTextManager::GetTextWidth(std::string(3000, 'a').c_str(), TestFonts::kUniform, false), 30000);
}

class TextElementTest : public guitest::WidgetDrawTest {
 protected:
  TestFonts fonts_;
};

TEST_F(TextElementTest, BitmapElementsGetTheirTextureSizes) {
  struct Case {
    std::string text;
    int width, height, textureWidth, textureHeight;
  };
  for (const Case& c : {Case{std::string(10, 'A'), 70, 12, 128, 64}, Case{"bb", 10, 9, 64, 64},
                        Case{"\x01\x02", 0, 0, 64, 64}}) {
    GUI::cTextElement element;
    element.Create(c.text.c_str(), 0, false, TestFonts::kVaried);
    ASSERT_TRUE(element.HasImage()) << c.text;
    EXPECT_EQ(element.width, c.width) << c.text;
    EXPECT_EQ(element.height, c.height) << c.text;
    EXPECT_EQ(element.TextureWidth(), c.textureWidth) << c.text;
    EXPECT_EQ(element.TextureHeight(), c.textureHeight) << c.text;
  }
  GUI::cTextElement unknown;
  // A width set beforehand shows that a failed Create leaves the element's size alone.
  unknown.width = 5;
  unknown.Create("abc", 0, false, 9);
  EXPECT_FALSE(unknown.HasImage());
  EXPECT_EQ(unknown.width, 5);
}

TEST_F(TextElementTest, ABitmapTextIsCutAtTheWidestTexture) {
  const int largest = MaxTextureSize();
  ASSERT_GE(largest, 1024);
  // Five glyphs more than the widest texture holds. With a limit of 16384 and glyphs of 10 that is
  // 1643 characters, of which 1638 are kept, 16380 pixels wide.
  const std::string text(size_t(largest / TestFonts::kGlyphWidth + 5), 'a');
  GUI::cTextElement element;
  element.Create(text.c_str(), 0, false, TestFonts::kUniform);
  ASSERT_TRUE(element.HasImage());
  // The integer division rounds down to whole glyphs, as no glyph may be cut in the middle.
  EXPECT_EQ(element.width, largest / TestFonts::kGlyphWidth * TestFonts::kGlyphWidth);
  EXPECT_EQ(element.TextureWidth(), largest);
}

TEST_F(TextElementTest, TrueTypeElementsGetPowerOfTwoTexturesOfTheirMeasure) {
  TrueTypeFonts ttf;
  ASSERT_TRUE(ttf.loaded);
  for (const char* text : {"Hello", "i", "caf\xC3\xA9 au lait", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"}) {
    GUI::cTextElement element;
    element.Create(text, TestFonts::kRed, false, TrueTypeFonts::kFont);
    ASSERT_TRUE(element.HasImage()) << text;
    EXPECT_EQ(element.width, GUI::cTextManager::GetTextWidth(text, TrueTypeFonts::kFont, false)) << text;
    EXPECT_EQ(element.height, GUI::cTextManager::GetTextHeight(text, TrueTypeFonts::kFont, false)) << text;
    // Unlike bitmap texts these have no minimum of 64; the measure is just rounded up.
    EXPECT_EQ(element.TextureWidth(), PowerOfTwoAtLeast(element.width, 1)) << text;
    // Holds only for the smallest fitting power of two: a width of 40 allows 64, but 128 would
    // fail.
    EXPECT_LT(element.TextureWidth(), 2 * element.width) << text;
    EXPECT_EQ(element.TextureHeight(), PowerOfTwoAtLeast(element.height, 1)) << text;
  }
  // An accented letter of the locale's character set is drawn with the rest of its text.
  EXPECT_GT(GUI::cTextManager::GetTextWidth("caf\xC3\xA9", TrueTypeFonts::kFont, false),
            GUI::cTextManager::GetTextWidth("caf", TrueTypeFonts::kFont, false));
}

TEST_F(TextElementTest, TrueTypeTextsThatCannotBeDrawnLeaveNoImage) {
  TrueTypeFonts ttf;
  ASSERT_TRUE(ttf.loaded);
  // Empty, invalid in UTF-8, and wider than any surface SDL makes.
  for (const std::string& text : {std::string(), std::string("\xFF\xFE"), std::string(4000, 'W')}) {
    GUI::cTextElement element;
    element.Create(text.c_str(), 0, false, TrueTypeFonts::kFont);
    EXPECT_FALSE(element.HasImage()) << text.size();
    EXPECT_EQ(element.width, 0) << text.size();
  }
}

// Installs a catalogue of the language "xx" for one test, and leaves the language as it was.
class Catalogue {
 public:
  // The old language is copied before SetLanguage runs, and the catalogue is built and the working
  // directory entered before the language is switched to it.
  Catalogue() {
    const char* language = getenv("LANGUAGE");
    if (language) language_ = language;
    dir_.Write("quarn.po",
               "msgid \"\"\nmsgstr \"Project-Id-Version: quarn\\nContent-Type: text/plain; charset=UTF-8\\n\"\n\n"
               "msgid \"Hello\"\nmsgstr \"Bonjour tout le monde\"\n");
    // msgfmt does not create directories, so a placeholder file makes the path for its output.
    dir_.Write("lang/xx/LC_MESSAGES/.keep", "");
    const std::string command =
        "msgfmt -o '" + dir_.File("lang/xx/LC_MESSAGES/quarn.mo") + "' '" + dir_.File("quarn.po") + "'";
    // False when msgfmt is absent or fails; the test asserts on it before measuring anything.
    installed = system(command.c_str()) == 0;
    cwd_ = std::make_unique<testsupport::WorkingDir>(dir_.Path());
    SetLanguage("xx");
  }
  ~Catalogue() {
    // An empty language_ means no value was saved, so the variable is removed instead of set.
    if (language_.empty()) {
      unsetenv("LANGUAGE");
    } else {
      setenv("LANGUAGE", language_.c_str(), 1);
    }
  }

  bool installed = false;

 private:
  // Declared before cwd_ so that it is destroyed after it: the working directory is left before
  // the scratch directory goes.
  testsupport::ScratchDir dir_;
  std::unique_ptr<testsupport::WorkingDir> cwd_;
  std::string language_;
};

TEST_F(TextElementTest, LabelsAreTranslatedButAnEmptyTextStaysEmpty) {
  TrueTypeFonts ttf;
  ASSERT_TRUE(ttf.loaded);
  Catalogue catalogue;
  ASSERT_TRUE(catalogue.installed);
  const int32_t translated = GUI::cTextManager::GetTextWidth("Bonjour tout le monde", TrueTypeFonts::kFont, false);
  EXPECT_EQ(GUI::cTextManager::GetTextWidth("Hello", TrueTypeFonts::kFont, true), translated);
  // Shows that the translation is really wider, so the equality above cannot hold by chance.
  EXPECT_LT(GUI::cTextManager::GetTextWidth("Hello", TrueTypeFonts::kFont, false), translated);
  GUI::Label label("Hello", 0, 0, 0, TrueTypeFonts::kFont);
  EXPECT_EQ(label.GetElement().width, translated);
  // In gettext the empty msgid names the catalogue's header entry, so looking up an empty text
  // would draw the header instead of nothing.
  GUI::Label empty("", 0, 0, 0, TrueTypeFonts::kFont);
  EXPECT_FALSE(empty.GetElement().HasImage());
  EXPECT_EQ(GUI::cTextManager::GetTextWidth("", TrueTypeFonts::kFont, true), 0);
}

TEST_F(TextElementTest, TheGameMakesTheTextManagerAndDeletesIt) {
  testsupport::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(datawriter::DemoWorld::Write(dir.Path(), error)) << error;
  testsupport::WorkingDir inside(dir.Path());
  MULPATH = dir.Path() + "/";
  // Whatever Init and DeInit log is captured and thrown away; only the manager's lifetime is
  // tested.
  testing::internal::CaptureStderr();
  pGame.Init();
  EXPECT_NE(pTextManager, nullptr);
  pGame.DeInit();
  testing::internal::GetCapturedStderr();
  // MULPATH is global, so it is reset to keep the scratch path from later tests.
  MULPATH = "";
  EXPECT_EQ(pTextManager, nullptr);
}

}  // namespace
