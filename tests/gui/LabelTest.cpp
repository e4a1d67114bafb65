// Labels and text boxes: cutting and wrapping by the average character width, and where and in
// which colour their texts are drawn. The uniform test font's glyphs are solid 10 x 16 blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "gui/GUIHandler.h"
#include "gui/Label.h"
#include "gui/TextElement.h"
#include "gui/Textbox.h"
#include "support/FakeClock.h"

namespace {

using guitest::Frame;
using guitest::TestFonts;

const std::vector<int> kBlack = {0, 0, 0};
// White in 5 bits per channel, 31, drawn as 31 * 8 = 248.
const std::vector<int> kGlyph = {248, 248, 248};

std::vector<std::string> LineTexts(const GUI::Label& label) {
  std::vector<std::string> texts;
  for (const GUI::cTextElement& line : label.GetLines()) texts.push_back(std::to_string(line.width / 10));
  return texts;
}

TEST(Label, CropAndWrapEstimateByTheAverageCharacterWidth) {
  TestFonts fonts;
  struct Case {
    const char* what;
    std::string text;
    int width;
    bool wrap;
    size_t kept;                     // bytes left on the label
    std::vector<std::string> lines;  // characters on each line below it
    int result;
  };
  const std::string ten(10, 'a'), twentyFive(25, 'a'), twenty(20, 'a');
  // A width holds width / 10 characters, so 45 keeps 4. Wrapping returns the text's width divided
  // by the wrap width, which need not be the number of lines: 250 / 100 gives 2, but 100 / 5 gives
  // 20 for ten lines. An exact multiple leaves an empty last line. A wrap width of 0 or less
  // leaves the text whole and returns 0, while such a crop empties it.
  const std::vector<Case> cases = {
      {"crop", ten, 45, false, 4, {}, 0},
      {"crop wider than the text", ten, 200, false, 10, {}, 0},
      {"crop to nothing", ten, 0, false, 0, {}, 0},
      {"crop to a negative width", ten, -30, false, 0, {}, 0},
      {"crop below one character", ten, 5, false, 0, {}, 0},
      {"crop an empty text", "", -30, false, 0, {}, 0},
      {"wrap", twentyFive, 100, true, 10, {"10", "5"}, 2},
      {"wrap an exact multiple", twenty, 100, true, 10, {"10", "0"}, 2},
      {"wrap wider than the text", ten, 200, true, 10, {}, 0},
      {"wrap below one character", ten, 5, true, 0, {"1", "1", "1", "1", "1", "1", "1", "1", "1", "0"}, 20},
      {"wrap at width 0", ten, 0, true, 10, {}, 0},
      {"wrap at a negative width", ten, -10, true, 10, {}, 0},
      {"wrap an empty text", "", 100, true, 0, {}, 0},
  };
  for (const Case& c : cases) {
    GUI::Label label(c.text.c_str(), 0, 0, 0, TestFonts::kUniform);
    // Crop gives no result to compare, so the comma expression puts 0 in its place.
    const int result = c.wrap ? label.Wrap(c.width) : (label.Crop(c.width), 0);
    EXPECT_EQ(label.GetText().size(), c.kept) << c.what;
    // The drawn element has to shrink with the text, or alignment would still use the old width.
    EXPECT_EQ(label.GetElement().width, int(c.kept) * 10) << c.what;
    EXPECT_EQ(LineTexts(label), c.lines) << c.what;
    EXPECT_EQ(result, c.result) << c.what;
  }
}

class LabelDrawTest : public guitest::WidgetDrawTest {
 protected:
  // The handler takes the label over, so the returned pointer is good only until the label is
  // closed or the handler is reset.
  GUI::Label* AddLabel(const std::string& text, int32_t x, int32_t y, int font = TestFonts::kUniform) {
    auto* label = new GUI::Label(text.c_str(), x, y, 0, uint8_t(font));
    pGUIHandler.AddControl(label);
    return label;
  }

  TestFonts fonts_;
};

// A quad's first screen row is one below its y (the 2D pass draws at HEIGHT - y - 1).
TEST_F(LabelDrawTest, EachAlignmentPutsTheTextWhereItSaysAndNowhereElse) {
  struct Case {
    int align;
    // First column of the text. Four glyphs are 40 pixels wide, so with x at 200 centring starts
    // at 200 - 20 and right alignment at 200 - 40.
    int left;
  };
  for (const Case& c : {Case{GUI::Label::kLeft, 200}, Case{GUI::Label::kCentre, 180}, Case{GUI::Label::kRight, 160}}) {
    // Without this the label of the previous alignment would still be drawn, and its ink would lie
    // outside the expected box.
    pGUIHandler.Reset();
    AddLabel("aaaa", 200, 100)->SetAlign(c.align);
    DrawFrame();
    Frame frame;
    EXPECT_EQ(frame.At(c.left, 101), kGlyph) << c.align;
    EXPECT_EQ(frame.At(c.left + 39, 116), kGlyph) << c.align;
    // The right and bottom bounds are exclusive: 40 columns and the 16 rows from 101 to 116.
    EXPECT_TRUE(frame.InkOnlyIn(c.left, 101, c.left + 40, 117, kBlack)) << c.align;
  }
}

TEST_F(LabelDrawTest, WrappedLinesGoBelowTheFirstAlignedTheSameWay) {
  GUI::Label* label = AddLabel(std::string(15, 'a'), 300, 100);
  label->SetAlign(GUI::Label::kRight);
  label->Wrap(100);
  DrawFrame();
  Frame frame;
  // Two lines of 16 rows, 101 to 116 and 117 to 132. The lower one has to end at 300 as well, so
  // its 50 pixels start at 250.
  EXPECT_TRUE(frame.InkOnlyIn(200, 101, 300, 133, kBlack));
  EXPECT_EQ(frame.At(200, 110), kGlyph);  // ten characters ending at 300
  EXPECT_EQ(frame.At(250, 125), kGlyph);  // the five below them, ending there too
  EXPECT_EQ(frame.At(249, 125), kBlack);
}

// Draws one text element as a widget would.
class ElementSwatch : public GUI::Control {
 public:
  ElementSwatch(const std::string& text, int32_t width, int32_t offset) : width_(width), offset_(offset) {
    element_.Create(text.c_str(), 0, false, TestFonts::kColoured);
  }
  void Draw(GUI::GumpCache& cache) override {
    GUI::Control::Draw(cache);
    // Draws width_ pixels of the text at 100, 100, starting offset_ pixels into it. Column 100 + k
    // therefore shows text pixel offset_ + k: with an offset of 50, column 110 shows pixel 60.
    element_.Draw(width_, 100, 100, 0, offset_);
  }

 private:
  GUI::cTextElement element_;
  int32_t width_, offset_;
};

TEST_F(LabelDrawTest, APartOfAWideTextIsDrawnFromAnOffset) {
  // Text pixel p belongs to glyph p / 10, and glyph i is red, green or blue by i % 3.
  std::string text;
  // The text is 300 pixels wide, so there is more of it on both sides of the part from 50 to 149
  // that is drawn.
  for (int i = 0; i < 30; ++i) text += char('a' + i % 3);
  pGUIHandler.AddControl(new ElementSwatch(text, 100, 50));
  DrawFrame();
  Frame frame;
  const std::vector<int> red = {248, 0, 0}, blue = {0, 0, 248};
  EXPECT_EQ(frame.At(100, 108), blue);   // pixel 50, glyph 5
  EXPECT_EQ(frame.At(109, 108), blue);   // pixel 59
  EXPECT_EQ(frame.At(110, 108), red);    // pixel 60, glyph 6
  EXPECT_EQ(frame.At(199, 108), blue);   // pixel 149, glyph 14
  // Neither the 50 pixels before the part nor the 150 after it may spill out beside it.
  EXPECT_TRUE(frame.InkOnlyIn(100, 101, 200, 117, kBlack));
}

TEST_F(LabelDrawTest, TheLifetimeFadesTheLastQuarterOverTheBackground) {
  // The clock has to be in place before the label is made, so that its lifetime counts from 10000.
  testsupport::FakeClock clock(10000);
  AddLabel("aaaa", 100, 100)->SetLifetime(4000);
  const std::vector<int> blue = {0, 0, 255};
  struct Step {
    uint32_t at;
    std::vector<int> colour;
  };
  // Of the 4000 ms the last quarter starts at 3000, so 2900 is still solid. At 3500 half is left:
  // (248 + 0) / 2 = 124 in red and green, and about 252 in blue from 248 and 255. From 4000 on
  // only the background shows. Blending rounds, hence the tolerance of 3.
  for (const Step& step : {Step{2900, kGlyph}, Step{3500, {124, 124, 252}}, Step{4000, {0, 0, 255}}, Step{9000, {0, 0, 255}}}) {
    clock.Set(10000 + step.at);
    DrawFrame(blue);
    Frame frame;
    ExpectColour(frame, 110, 108, step.colour, 3);
  }
}

TEST_F(LabelDrawTest, AColourOfItsOwnReplacesTheHue) {
  GUI::Label* label = AddLabel("aaaa", 100, 100);
  label->SetHue(TestFonts::kRamp);
  DrawFrame();
  ExpectColour(Frame(), 110, 108, {0, 0, 248});
  label->SetColour(0, 1, 0);
  DrawFrame();
  // The hue's blue must be gone and not merely tinted: blue multiplied by pure green would come
  // out black.
  ExpectColour(Frame(), 110, 108, {0, 248, 0});
}

TEST_F(LabelDrawTest, TrueTypeFontsDrawTheirNumbersAndBitmapFontsTheRest) {
  guitest::TrueTypeFonts ttf;
  ASSERT_TRUE(ttf.loaded);
  GUI::Label* trueType = AddLabel("Hello", 100, 100, guitest::TrueTypeFonts::kFont);
  AddLabel("Hello", 100, 200, 2);
  DrawFrame();
  Frame frame;
  const int width = trueType->GetElement().width;
  EXPECT_NE(width, 50);  // not the bitmap font 1 of the same number
  EXPECT_TRUE(frame.InkIn(100, 101, 100 + width, 101 + trueType->GetElement().height, kBlack));
  // Anti-aliased: some of its pixels are neither background nor full white.
  bool partial = false;
  // The bitmap font's solid glyphs would give only 0 or 248 here, so a value in between can come
  // only from smoothed edges.
  for (int x = 100; x < 100 + width; ++x)
    for (int y = 101; y < 120; ++y)
      if (frame.At(x, y)[0] > 20 && frame.At(x, y)[0] < 230) partial = true;
  EXPECT_TRUE(partial);
  EXPECT_EQ(frame.At(100, 201), kGlyph);
  // Five glyphs of 10 pixels end at column 149, and their 16 rows end at 216.
  EXPECT_EQ(frame.At(149, 216), kGlyph);
  EXPECT_EQ(frame.At(150, 208), kBlack);
}

TEST_F(LabelDrawTest, ATextboxStacksItsLiveMessagesUpwardAndDropsThoseThatExpired) {
  testsupport::FakeClock clock(5000);
  auto* box = new GUI::Textbox();
  box->x = 20;
  box->y = 400;
  pGUIHandler.AddControl(box);
  box->AddMessage("short", 1000, 0);
  // A lifetime of 0 sets no short limit: these three outlast the first message. The bit 0x10000 in
  // the colour must not reach the label's hue.
  for (const char* text : {"one", "two", "three"}) box->AddMessage(text, 0, 0x10000 | TestFonts::kRamp);
  EXPECT_EQ(box->MessageLabels()[1]->GetHue(), TestFonts::kRamp);
  EXPECT_EQ(box->MessageLabels()[0]->GetHue(), 0);
  // One millisecond past the lifetime of "short", which is the oldest message and sits at index 0
  // until it is dropped.
  clock.Advance(1001);
  DrawFrame();
  ASSERT_EQ(box->MessageLabels().size(), 3u);
  std::vector<int32_t> tops;
  for (const auto& label : box->MessageLabels()) tops.push_back(label->y);
  // The box's y is the bottom of the stack. Three lines of 16 pixels end at 400, so the oldest
  // starts at 400 - 48 = 352 and the newest is lowest.
  EXPECT_EQ(tops, (std::vector<int32_t>{352, 368, 384}));
  Frame frame;
  ExpectColour(frame, 25, 360, {0, 0, 248});
  // The widest text, "three", is 50 pixels wide and ends at column 69. Ink above row 353 would
  // mean that the expired message was still drawn.
  EXPECT_TRUE(frame.InkOnlyIn(20, 353, 70, 401, kBlack));
}

}  // namespace
