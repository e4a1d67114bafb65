// HTML labels: how texts are read into runs and lines, where the runs' labels are laid out,
// and, in the program's window, what is drawn and how the scroll buttons move it. The runs'
// font 1 is the uniform test font, whose glyphs are solid 10 x 16 blocks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "RootInput.h"
#include "gui/Button.h"
#include "gui/Container.h"
#include "gui/GUIHandler.h"
#include "gui/HtmlText.h"
#include "gui/MultiLabel.h"
#include "datawriter/GumpWriter.h"
#include "loaders/ImageFiles.h"

namespace {

using guitest::Frame;
using guitest::Offer;
using guitest::OfferClick;
using guitest::TestFonts;

// Runs of 248 in each channel, which tint the test font's white of 248 to 241.
constexpr uint16_t kStart = 0x7FFF;
const std::vector<int> kStartDrawn = {241, 241, 241};

// Each line on a row of its own; each run as text{r,g,b} with @align, +shift and *style when
// they are not 0.
std::string Describe(const std::vector<std::vector<GUI::HtmlRun>>& lines) {
  std::string out;
  for (const auto& line : lines) {
    if (!out.empty()) out += "\n";
    std::string row;
    for (const GUI::HtmlRun& run : line) {
      if (!row.empty()) row += " ";
      row += run.text + "{" + std::to_string(run.red) + "," + std::to_string(run.green) + "," +
             std::to_string(run.blue) + "}";
      if (run.align) row += "@" + std::to_string(run.align);
      if (run.shift) row += "+" + std::to_string(run.shift);
      if (run.style) row += "*" + std::to_string(run.style);
    }
    out += row.empty() ? "-" : row;
  }
  return out;
}

std::string Parsed(const std::string& text, uint16_t colour = kStart) {
  GUI::cMultiLabel label(0, 0, 200, 100, false);
  testing::internal::CaptureStderr();
  const bool parsed = GUI::ParseHtml(colour, text, label);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(label.CurrentLine().empty());
  return parsed ? Describe(label.Lines()) : "false";
}

TEST(ParseHtml, TagsSplitTheTextIntoRunsAndLines) {
  struct Case {
    const char* text;
    const char* lines;
  };
  const Case cases[] = {
      {"<BASEFONT COLOR=#FF0000>Hello<BR>World</BASEFONT>again",
       "Hello{255,0,0}\nWorld{255,0,0} again{248,248,248}"},
      {"plain text", "plain text{248,248,248}"},
      {"x<B>y</B>z", "x{248,248,248} y{248,248,248}*1 z{248,248,248}"},
      {"<u>x<I>y</u>z</i>w", "x{248,248,248}*4 y{248,248,248}*6 z{248,248,248}*2 w{248,248,248}"},
      {"<CENTER>abcd", "abcd{248,248,248}@1"},
      {"<CENTER>ab<B>cd", "ab{248,248,248}@1+3 cd{248,248,248}@1*1"},
      {"<div align=right>ab<STRONG>cd", "ab{248,248,248}@2+4 cd{248,248,248}@2*1"},
      // Centring starts no line; LEFT is ignored and keeps the text in its run, /DIV resets.
      {"<CENTER>x</CENTER>y", "x{248,248,248}@1 y{248,248,248}"},
      {"<CENTER>x<DIV ALIGN=LEFT>y</DIV>z", "xy{248,248,248}@1 z{248,248,248}"},
      {"a<BR>", "a{248,248,248}\n-"},
      {"<BR>x<br><br>y", "-\nx{248,248,248}\n-\ny{248,248,248}"},
      {"<B><BR></B>", "-\n-"},
      // Only the spellings of the table are tags; the rest is text as it stands.
      {"<Center>x<Br>y", "CenterxBry{248,248,248}"},
      // So a word of one of the tags' spellings between tags is a tag too.
      {"a<b", "a{248,248,248}"},
      {"x<B>b</B>I<br>u", "x{248,248,248}\n-"},
      {"x>y<", "xy{248,248,248}"},
      {"<<>>", "-"},
      {"<!-- note -->p<a href=x>q</A><IMG><body>r", "pqr{248,248,248}"},
      {"<BASEFONT COLOR=\"#00FF00\">g\"q\"", "gq{0,255,0}"},
      // One colour is saved: a second BASEFONT overwrites the first's, and black is the start.
      {"<BASEFONT COLOR=#FF0000>r<BASEFONT COLOR=#0000FF>g</BASEFONT>x", "r{255,0,0} g{0,0,255} x{255,0,0}"},
      {"</BASEFONT>k", "k{0,0,0}"},
      {"%s%n%d", "%s%n%d{248,248,248}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.lines) << c.text;
  EXPECT_EQ(Parsed("x", 0), "x{0,0,0}");
  EXPECT_EQ(Parsed("x", 0x8000), "x{0,0,0}");
  EXPECT_EQ(Parsed("x", 0x7C1F), "x{248,0,248}");
  EXPECT_EQ(Parsed(""), "false");
}

TEST(ParseHtml, ABaseFontColourIsReadOnlyAsFarAsItsTokenReaches) {
  struct Case {
    const char* token;
    const char* colour;
  };
  const Case cases[] = {
      {"BASEFONT COLOR=", "{0,0,0}"},          {"BASEFONT COLOR=#", "{0,0,0}"},
      {"BASEFONT COLOR=#F", "{15,0,0}"},       {"BASEFONT COLOR=#FF", "{255,0,0}"},
      {"BASEFONT COLOR=#FF8", "{255,8,0}"},    {"BASEFONT COLOR=#FF80", "{255,128,0}"},
      {"BASEFONT COLOR=#FF80C", "{255,128,12}"}, {"BASEFONT COLOR=#FF80C0", "{255,128,192}"},
      {"BASEFONT COLOR=#102030FF", "{16,32,48}"}, {"BASEFONT COLOR=x0a0B0c", "{10,11,12}"},
      {"basefont color=#z1x2-3", "{0,0,0}"},    {"basefont color=#1z2x3-", "{1,2,3}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(std::string("<") + c.token + ">t"), std::string("t") + c.colour) << c.token;
}

TEST(ParseHtml, TheTextIsLoggedAsItIsBeforeAndAfterItsQuotesGo) {
  GUI::cMultiLabel label(0, 0, 200, 100, false);
  testing::internal::CaptureStderr();
  GUI::ParseHtml(kStart, "<a href=\"%s\">100%</a>", label);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "<a href=\"%s\">100%</a>\n<a href=%s>100%</a>\n");
}

struct Placed {
  std::string text;
  int x, y, align;
  bool operator==(const Placed& other) const {
    return text == other.text && x == other.x && y == other.y && align == other.align;
  }
};

void PrintTo(const Placed& p, std::ostream* out) { *out << p.text << " at " << p.x << ", " << p.y << " @" << p.align; }

std::vector<Placed> LaidOut(const std::string& text, int boxWidth) {
  GUI::cMultiLabel label(50, 40, boxWidth, 100, true);
  testing::internal::CaptureStderr();
  GUI::ParseHtml(kStart, text, label);
  testing::internal::GetCapturedStderr();
  label.Layout();
  EXPECT_TRUE(label.Lines().empty());
  std::vector<Placed> placed;
  for (const auto& run : label.Labels()) {
    placed.push_back({run->GetText(), run->x, run->y, run->GetAlign()});
    EXPECT_EQ(run->tags[0], run->y) << run->GetText();  // the home of a scrollable label
  }
  return placed;
}

TEST(MultiLabelLayout, RunsArePlacedSideBySideAndLinesOneBelowAnother) {
  TestFonts fonts;
  struct Case {
    const char* what;
    const char* text;
    int boxWidth;
    std::vector<Placed> labels;
  };
  const std::vector<Case> cases = {
      {"two lines", "<BASEFONT COLOR=#FF0000>Hello<BR>World</BASEFONT>again", 200,
       {{"Hello", 50, 40, 0}, {"World", 50, 56, 0}, {"again", 100, 56, 0}}},
      {"three runs", "x<B>y</B>z", 200, {{"x", 50, 40, 0}, {"y", 60, 40, 0}, {"z", 70, 40, 0}}},
      {"centred", "<CENTER>abcd", 200, {{"abcd", 150, 40, 1}}},
      {"right", "<DIV ALIGN=RIGHT>abcd", 200, {{"abcd", 250, 40, 2}}},
      // The first run moves left by its shift of 3 characters, and so does what follows it.
      {"centred with a shift", "<CENTER>ab<B>cd", 200, {{"ab", 120, 40, 1}, {"cd", 140, 40, 1}}},
      {"odd box width", "<CENTER>a", 201, {{"a", 150, 40, 1}}},
      // A run of 150 pixels in a box of 100 keeps 40 pixels on its line and puts 110 on three
      // lines below: the next line comes 3 lines further down.
      {"wrapped", "abcdefghijklmno<BR>next", 100, {{"abcd", 50, 40, 0}, {"next", 50, 104, 0}}},
      {"no wrap in a box of 60", "abcdefgh<BR>next", 60, {{"abcdefgh", 50, 40, 0}, {"next", 50, 56, 0}}},
      {"no wrap in a box of 0", "abcdefgh<BR>next", 0, {{"abcdefgh", 50, 40, 0}, {"next", 50, 56, 0}}},
      {"negative box", "<CENTER>ab</CENTER><BR>c", -40, {{"ab", 30, 40, 1}, {"c", 50, 56, 0}}},
      // A line without runs advances by the last label's height, or a blank's before any.
      {"empty lines", "<BR>x<BR><BR>y", 200, {{"x", 50, 56, 0}, {"y", 50, 88, 0}}},
      {"only tags", "<B><BR></B>", 200, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LaidOut(c.text, c.boxWidth), c.labels) << c.what;
}

TEST(MultiLabelLayout, ScrollingMovesTheLabelsByTheirHeightAndUpOnlyBackToTheirHome) {
  TestFonts fonts;
  GUI::cMultiLabel label(0, 10, 200, 100, true);
  testing::internal::CaptureStderr();
  GUI::ParseHtml(kStart, "a<BR>c", label);
  testing::internal::GetCapturedStderr();
  label.Layout();
  auto ys = [&label] {
    std::vector<int> out;
    for (const auto& run : label.Labels()) out.push_back(run->y);
    return out;
  };
  label.ScrollUp();
  EXPECT_EQ(ys(), (std::vector<int>{10, 26}));
  for (int i = 0; i < 3; ++i) label.ScrollDown();
  EXPECT_EQ(ys(), (std::vector<int>{-38, -22}));
  label.ScrollUp();
  label.ScrollUp();
  label.ScrollUp();
  label.ScrollUp();
  EXPECT_EQ(ys(), (std::vector<int>{10, 26}));
}

// What a scroll button does when its label or its container is gone, or is something else.
class MultiLabelScroll : public guitest::GuiTest {};

TEST_F(MultiLabelScroll, AButtonWhoseLabelIsMissingOnlyLogs) {
  auto* other = new GUI::Button(0, 0, 10, 10);
  pGUIHandler.AddControl(other);
  struct Case {
    int32_t labelId, holderId;
    const char* down;
    const char* up;
  };
  const Case cases[] = {
      {99, 0, "Invalid multilabel cast onscrolldown!!", "Invalid multilabel cast onscrollup!!"},
      {other->GetId(), 0, "Invalid multilabel cast onscrolldown!!", "Invalid multilabel cast onscrollup!!"},
      {1, 98, "Invalid multilabel container cast in onscrolldown!!",
       "Invalid multilabel container cast in onscrollup!!"},
      {1, other->GetId(), "Invalid multilabel container cast in onscrolldown!!",
       "Invalid multilabel container cast in onscrollup!!"},
  };
  for (const Case& c : cases) {
    GUI::Button button(0, 0, 10, 10);
    button.tags[0] = c.labelId;
    button.tags[1] = c.holderId;
    testing::internal::CaptureStderr();
    EXPECT_EQ(GUI::cMultiLabel::OnScrollDownClick(&button), -1);
    EXPECT_EQ(GUI::cMultiLabel::OnScrollUpClick(&button), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.down) + "\n" + c.up + "\n");
  }
}

// In the program's window: red 15 x 20 up and green down scroll buttons.
class MultiLabelDrawTest : public guitest::WidgetDrawTest {
 protected:
  void SetUp() override {
    guitest::WidgetDrawTest::SetUp();
    if (IsSkipped()) return;
    files_.gumps.SetCount(254);
    for (int gump = 250; gump <= 253; ++gump) {
      const datawriter::Image16 image(15, 20, gump < 252 ? 0x7C00 : 0x03E0);
      files_.gumps.Add(uint32_t(gump), datawriter::EncodeGump(image), datawriter::GumpExtra(image));
    }
    files_.Open();
  }

  GUI::cMultiLabel* MakeLabel(const std::string& text, bool scrollable) {
    auto* label = new GUI::cMultiLabel(100, 100, 300, 40, scrollable);
    testing::internal::CaptureStderr();
    GUI::ParseHtml(kStart, text, *label);
    testing::internal::GetCapturedStderr();
    label->Layout();
    return label;
  }

  std::vector<GUI::Button*> Buttons(const std::map<int32_t, GUI::Control*>& controls) const {
    std::vector<GUI::Button*> buttons;
    for (const auto& entry : controls) {
      if (entry.second->GetType() == GUI::kTypeButton) buttons.push_back(static_cast<GUI::Button*>(entry.second));
    }
    return buttons;
  }

  TestFonts fonts_;
  ImageFiles files_;
};

TEST_F(MultiLabelDrawTest, LinesAreDrawnInTheirColoursOnlyWhollyInsideTheBox) {
  pGUIHandler.AddControl(MakeLabel("<BASEFONT COLOR=#FF0000>ab<BR></BASEFONT>cd<BR>ef", false));
  DrawFrame();
  Frame frame;
  ExpectColour(frame, 105, 108, {248, 0, 0});
  ExpectColour(frame, 125, 108, {0, 0, 0});
  ExpectColour(frame, 105, 124, kStartDrawn);
  // The third line would end 8 pixels below the box, so none of it is drawn. (The GUI's
  // projection puts every image one row below its y.)
  EXPECT_TRUE(frame.InkOnlyIn(100, 101, 120, 133, {0, 0, 0}));
  EXPECT_TRUE(Buttons(pGUIHandler.Controls()).empty());
}

TEST_F(MultiLabelDrawTest, TheDownButtonMovesTheLinesUpByALineThroughTheRootsPump) {
  GUI::cMultiLabel* label = MakeLabel("ab<BR><BASEFONT COLOR=#FF0000>cd</BASEFONT><BR>ef", true);
  pGUIHandler.AddControl(label);
  DrawFrame();
  // Made during the first draw beside the box's right edge, and drawn in it.
  const std::vector<GUI::Button*> buttons = Buttons(pGUIHandler.Controls());
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->x, 385);
  EXPECT_EQ(buttons[0]->y, 100);
  EXPECT_EQ(buttons[1]->x, 385);
  EXPECT_EQ(buttons[1]->y, 120);
  for (GUI::Button* button : buttons) {
    EXPECT_EQ(button->tags[0], label->GetId());
    EXPECT_EQ(button->tags[1], 0);
  }
  Frame first;
  ExpectColour(first, 390, 105, {248, 0, 0});
  ExpectColour(first, 390, 135, {0, 248, 0});
  ExpectColour(first, 105, 124, {248, 0, 0});

  OfferClick(390, 135);
  EXPECT_EQ(label->Labels()[0]->y, 84);
  DrawFrame();
  Frame scrolled;
  ExpectColour(scrolled, 105, 108, {248, 0, 0});
  ExpectColour(scrolled, 105, 124, kStartDrawn);
  OfferClick(390, 105);
  OfferClick(390, 105);
  EXPECT_EQ(label->Labels()[0]->y, 100);
  DrawFrame();
  EXPECT_EQ(Buttons(pGUIHandler.Controls()).size(), 2u);  // made once

  // Buttons whose label has closed have nothing to scroll.
  pGUIHandler.CloseControl(label->GetId());
  testing::internal::CaptureStderr();
  OfferClick(390, 135);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid multilabel cast onscrolldown!!\n");
}

TEST_F(MultiLabelDrawTest, InsideAContainerTheButtonsAreItsChildrenAndScrollTheLabel) {
  auto* window = new GUI::Container();
  window->width = window->height = 500;
  pGUIHandler.AddControl(window);
  GUI::cMultiLabel* label = MakeLabel("ab<BR>cd", true);
  ASSERT_TRUE(window->AddControl(label));
  DrawFrame();
  const std::vector<GUI::Button*> buttons = Buttons(window->Children());
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1]->tags[0], label->GetId());
  EXPECT_EQ(buttons[1]->tags[1], window->GetId());
  const gui_message click = buttons[1]->MakeEvent(gui_message::kClick);
  pGUIHandler.PostMessage(&click);
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(label->Labels()[1]->y, 100);
}

TEST_F(MultiLabelDrawTest, AnEmptyLabelMakesNoButtonsUntilItHasALabel) {
  GUI::cMultiLabel* label = MakeLabel("<BR>", true);
  pGUIHandler.AddControl(label);
  DrawFrame();
  EXPECT_TRUE(Buttons(pGUIHandler.Controls()).empty());
  testing::internal::CaptureStderr();
  GUI::ParseHtml(kStart, "x", *label);
  testing::internal::GetCapturedStderr();
  label->Layout();
  DrawFrame();
  EXPECT_EQ(Buttons(pGUIHandler.Controls()).size(), 2u);
}

}  // namespace
