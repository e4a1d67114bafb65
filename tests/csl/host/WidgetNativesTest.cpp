// The natives of the widget families (labels, input fields, buttons, borders, art, text boxes,
// fonts), called from scripts: each acts only on its own type of control.
#include <gtest/gtest.h>

#include "NativeScripts.h"
#include "SDLScreen.h"
#include "gui/Border.h"
#include "gui/InputField.h"
#include "gui/Label.h"
#include "gui/TextTestSupport.h"
#include "gui/Paperdoll.h"
#include "gui/Scrollbar.h"
#include "gui/TextManager.h"
#include "gui/Textbox.h"
#include "renderer/CharacterList.h"

namespace {

using Steps = std::vector<std::pair<std::string, std::string>>;

// In the program's window, with the test's bitmap fonts: font 3 has every glyph 10 x 16.
class WidgetNatives : public nativetest::NativeScripts {
 protected:
  // The window comes before the fonts. Without a display GTEST_SKIP returns from here with fonts_
  // still null; TearDown runs all the same, and resetting an empty pointer does nothing.
  void SetUp() override {
    NativeScripts::SetUp();
    window_ = OpenProgramWindow();
    if (!window_) GTEST_SKIP() << "no display for the program's window";
    fonts_ = std::make_unique<guitest::TestFonts>();
  }
  void TearDown() override {
    // The base class tears down first, so the fonts still exist during that step.
    NativeScripts::TearDown();
    fonts_.reset();
  }

  // Each native with the id of a control that is not of its family, and of none.
  void ExpectFamilyAnswers(const std::vector<std::string>& setters, const std::vector<std::string>& getters,
                           const std::string& otherId) {
    // The expected answers follow one convention: a setter gives 0 for a control of another family
    // and -1 for an id that does not exist, while a getter gives an empty string for both. The
    // caller must have created otherId, and no control may have the id 999.
    Steps steps;
    // Takes the template by value, so the same list serves both ids. The first "ID" in the text is
    // replaced; a template without one would make replace throw std::out_of_range.
    auto with = [](std::string text, const std::string& id) { return text.replace(text.find("ID"), 2, id); };
    for (const std::string& id : {otherId, std::string("999")}) {
      for (const std::string& setter : setters) steps.push_back({with(setter, id), id == "999" ? "-1" : "0"});
      for (const std::string& getter : getters) steps.push_back({with(getter, id), ""});
    }
    ExpectResults(steps);
  }

  // The clear matters when a test draws twice: pixels left from the first picture would otherwise
  // still count as ink in the second. Its black is the colour that the tests pass to Frame::InkIn.
  static void DrawGui() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pGUIHandler.Draw();
  }

  testsupport::GLTestWindow* window_ = nullptr;
  std::unique_ptr<guitest::TestFonts> fonts_;
};

TEST_F(WidgetNatives, LabelsRebuildAtOnceAndNormaliseTheirAlignment) {
  // Values are cut to the width of their field: font 258 keeps its low 8 bits and becomes 2, hue
  // 65541 keeps 16 bits and becomes 5, and hue -1 becomes 65535. The unknown alignment 3 falls
  // back to 0. Widths follow the text at once, at 10 per glyph in font 3: 30 for "abc", 40 for
  // "abcd". A negative crop width leaves an empty text.
  ExpectResults({
      {"gui_addlabel(5, 6, \"abc\")", "1"},
      {"label_gettext(1) | \",\" | label_getfont(1) | \",\" | label_gethue(1) | \",\" | label_getalign(1)", "abc,3,0,0"},
      {"label_getwidth(1) | \",\" | label_getheight(1)", "30,16"},
      {"label_settext(1, \"abcd\")", "0"},
      {"label_getwidth(1)", "40"},
      {"label_setfont(1, 258)", "0"},
      {"label_getfont(1)", "2"},
      {"label_sethue(1, 65541)", "0"},
      {"label_gethue(1)", "5"},
      {"label_sethue(1, -1)", "0"},
      {"label_gethue(1)", "65535"},
      {"label_setalign(1, 3)", "0"},
      {"label_getalign(1)", "0"},
      {"label_setalign(1, 2)", "0"},
      {"label_getalign(1)", "2"},
      {"label_crop(1, 25)", "0"},
      {"label_gettext(1)", "ab"},
      {"label_crop(1, -5)", "0"},
      {"label_gettext(1) | \",\" | label_getwidth(1)", ",0"},
      // an unknown font leaves no text image
      {"gui_addlabel(0, 0, \"x\", 77)", "2"},
      {"label_getwidth(2) | \",\" | label_getheight(2)", "0,0"},
  });
}

TEST_F(WidgetNatives, AWrappedLabelAnswersItsWidthInLinesAndEmptyOrNarrowWrapsChangeNothing) {
  // At 10 per glyph a width of 30 holds three glyphs, so the label's own text ends at "abc".
  // Widths of 0 and -40 answer 0 and leave the text whole, or the wrap at 30 after them would have
  // nothing to split. The gump, being no label, also answers 0, and the unknown id 99 answers -1.
  ExpectResults({
      {"gui_addlabel(0, 0, \"abcdefghij\")", "1"},
      {"label_wrap(1, 0)", "0"},
      {"label_wrap(1, -40)", "0"},
      {"label_wrap(1, 30)", "3"},
      {"label_gettext(1)", "abc"},
      {"gui_addlabel(0, 0, \"\")", "2"},
      {"label_wrap(2, 30)", "0"},
      {"gui_addgump(0, 0, 1)", "3"},
      {"label_wrap(3, 30)", "0"},
      {"label_wrap(99, 30)", "-1"},
  });
  // The number answered by label_wrap is the size of this list.
  EXPECT_EQ(static_cast<GUI::Label*>(pGUIHandler.GetControl(1))->GetLines().size(), 3u);
}

TEST_F(WidgetNatives, LabelNativesLeaveOtherControlsAlone) {
  // Ids are handed out from 1 in order of creation, so the button is the control "1" named below.
  Run("gui_addbutton(0, 0);");
  ExpectFamilyAnswers({"label_settext(ID, \"x\")", "label_setfont(ID, 1)", "label_sethue(ID, 1)",
                       "label_setalign(ID, 1)", "label_crop(ID, 1)"},
                      {"label_gettext(ID)", "label_getfont(ID)", "label_gethue(ID)", "label_getalign(ID)",
                       "label_getwidth(ID)", "label_getheight(ID)"},
                      "1");
}

TEST_F(WidgetNatives, InputFieldsMarkTheirTextImageForTheNextDraw) {
  // The width is unsigned, so -1 reads back as 4294967295. Hue 65537 is cut to 1, font 65538 to 2,
  // and the password character 298 to 298 - 256 = 42, the "*". A password character of 0 means
  // that the text is shown as it is.
  ExpectResults({
      {"gui_addinput(0, 0, 100, 20)", "1"},
      {"input_getwidth(1) | \",\" | input_getheight(1) | \",\" | input_gethue(1) | \",\" | input_getfont(1)",
       "100,20,0,3"},
      {"input_getpasswordchar(1) | \",\" | input_gettext(1)", "0,"},
      {"input_settext(1, \"hello\")", "0"},
      {"input_gettext(1)", "hello"},
      {"input_setwidth(1, -1)", "0"},
      {"input_getwidth(1)", "4294967295"},
      {"input_sethue(1, 65537)", "0"},
      {"input_setfont(1, 65538)", "0"},
      {"input_gethue(1) | \",\" | input_getfont(1)", "1,2"},
      {"input_setpasswordchar(1, 298)", "0"},
      {"input_getpasswordchar(1)", "42"},
      {"input_setignorecursorkeys(1, 5)", "0"},
      // a height of 0 is the font's line height
      {"gui_addinput(0, 0, 100, 0)", "2"},
      {"input_getheight(2)", "16"},
  });
  // Setting the text puts the caret behind its last character, at 5 for "hello". The 5 given to
  // input_setignorecursorkeys counts as true, as would another value that is not 0.
  auto* field = static_cast<GUI::InputField*>(pGUIHandler.GetControl(1));
  EXPECT_EQ(field->GetCaret(), 5);
  EXPECT_TRUE(field->GetIgnoreCursorKeys());
  EXPECT_EQ(Eval("input_setignorecursorkeys(1, 0)"), "0");
  EXPECT_FALSE(field->GetIgnoreCursorKeys());
}

TEST_F(WidgetNatives, APasswordCharacterShowsTheTextAsThatCharacter) {
  // Font 0: an "A" is 7 x 12, a "*" 3 x 3.
  Run("gui_addinput(0, 0, 200, 20, 0, 0); input_settext(1, \"AAA\");");
  DrawGui();
  // The third "A" covers the columns from 14 up to 21, so ink there shows that the plain text was
  // drawn.
  EXPECT_TRUE(guitest::Frame().InkIn(14, 0, 21, 20, {0, 0, 0}));
  EXPECT_EQ(Eval("input_setpasswordchar(1, 42)"), "0");
  DrawGui();
  const guitest::Frame frame;
  // Three "*" of width 3 end at column 9. The third letter's place must now be empty and the first
  // 9 columns must hold ink, which also shows that the text image was rebuilt after the change.
  EXPECT_FALSE(frame.InkIn(14, 0, 21, 20, {0, 0, 0}));
  EXPECT_TRUE(frame.InkIn(0, 0, 9, 20, {0, 0, 0}));
}

TEST_F(WidgetNatives, InputNativesLeaveOtherControlsAlone) {
  Run("gui_addlabel(0, 0, \"x\");");
  ExpectFamilyAnswers({"input_settext(ID, \"x\")", "input_setwidth(ID, 1)", "input_sethue(ID, 1)",
                       "input_setfont(ID, 1)", "input_setpasswordchar(ID, 1)", "input_setignorecursorkeys(ID, 1)"},
                      {"input_gettext(ID)", "input_getwidth(ID)", "input_getheight(ID)", "input_gethue(ID)",
                       "input_getfont(ID)", "input_getpasswordchar(ID)"},
                      "1");
  EXPECT_EQ(static_cast<GUI::Label*>(pGUIHandler.GetControl(1))->GetText(), "x");
}

TEST_F(WidgetNatives, ButtonGumpsPagesAndCheckStates) {
  // A button has gumps for the states 0 to 2. Setting state 3 still answers 0 but stores nothing,
  // and reading 3 or -1 gives 0. Gump 65537 is kept in full, unlike a border's. Any check value
  // other than 0 reads back as 1, and a radio index of -1 stands for a button without one.
  ExpectResults({
      {"gui_addbutton(0, 0, 10, 11, 12)", "1"},
      {"button_getgump(1, 0) | \",\" | button_getgump(1, 1) | \",\" | button_getgump(1, 2)", "10,11,12"},
      {"button_setgump(1, 1, 65537)", "0"},
      {"button_setgump(1, 3, 5)", "0"},
      {"button_getgump(1, 1) | \",\" | button_getgump(1, 3) | \",\" | button_getgump(1, -1)", "65537,0,0"},
      {"button_setdestinationpage(1, 4)", "0"},
      {"button_getdestinationpage(1)", "4"},
      {"button_getchecked(1)", "0"},
      {"button_setchecked(1, 2)", ""},
      {"button_getchecked(1)", "1"},
      {"button_setchecked(1, 0)", ""},
      {"button_getchecked(1)", "0"},
      {"button_getradioindex(1)", "-1"},
      {"button_setradioindex(1, 0)", ""},
      {"button_getradioindex(1)", "0"},
      // the answers that never vary
      {"button_setchecked(99, 1) | \",\" | button_setradioindex(99, 1) | \",\" | button_getchecked(99)", ",,0"},
      {"gui_addlabel(0, 0, \"x\")", "2"},
      {"button_setchecked(2, 1) | \",\" | button_setradioindex(2, 1) | \",\" | button_getchecked(2)", ",,0"},
  });
  // button_setchecked, button_setradioindex and button_getchecked are left out here, because they
  // answer the same for a wrong control as for a missing one and so do not follow the family's
  // convention.
  ExpectFamilyAnswers({"button_setgump(ID, 0, 1)", "button_setdestinationpage(ID, 1)"},
                      {"button_getgump(ID, 0)", "button_getdestinationpage(ID)", "button_getradioindex(ID)"}, "2");
}

TEST_F(WidgetNatives, BordersArtAndTextBoxes) {
  // A border's gump is cut to 16 bits, so 65537 becomes 1, while an art id keeps its sign. For a
  // message the third argument is the lifetime and the fourth the hue, which is 0 when omitted.
  ExpectResults({
      {"gui_addborder(0, 0, 100)", "1"},
      {"border_getgump(1)", "100"},
      {"border_setgump(1, 65537)", "0"},
      {"border_getgump(1)", "1"},
      {"gui_addart(0, 0, 100)", "2"},
      {"art_getid(2)", "100"},
      {"art_setid(2, -3)", "0"},
      {"art_getid(2)", "-3"},
      {"gui_addtextbox()", "3"},
      {"textbox_addmessage(3, \"plain\", 1000)", ""},
      {"textbox_addmessage(3, \"hued\", 0, 7)", ""},
      {"textbox_addmessage(99, \"none\", 0, 7) | textbox_addmessage(1, \"none\", 0)", ""},
  });
  const auto& messages = static_cast<GUI::Textbox*>(pGUIHandler.GetControl(3))->MessageLabels();
  // Two messages, although four calls were made: the ones for the missing control 99 and for the
  // border were dropped. The ASSERT guards the indexing below.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0]->GetText(), "plain");
  EXPECT_EQ(messages[0]->GetHue(), 0);
  EXPECT_EQ(messages[0]->GetLifetime(), 1000u);
  EXPECT_EQ(messages[1]->GetHue(), 7);
  // Each family is tried on the other's control: id 2 is the art and id 1 the border.
  ExpectFamilyAnswers({"border_setgump(ID, 1)"}, {"border_getgump(ID)"}, "2");
  ExpectFamilyAnswers({"art_setid(ID, 1)"}, {"art_getid(ID)"}, "1");
}

// Scroll bars come from forms; a changed position reaches the bar's function at the next pump.
TEST_F(WidgetNatives, AScrollBarsPositionIsHeldToItsRangeAndAChangeIsReportedOnce) {
  // The form refers to this function by name in its event element, and each call leaves a line in
  // nativetest::recorded.
  Load("var scrolled(const id, const pos) { record(\"scrolled \" | id | \" \" | pos); }\n");
  dir_.Write("bar.xml",
             "<form><version>0.3.2</version><control class='scrollbar' name='bar' width='16' height='100'>"
             "<range min='-5' max='20' pos='3'/><event>scrolled</event></control></form>");
  // gui_addform answers 0 and the bar inside the form gets id 1, so the label after it is 2.
  // Position 99 is held to the maximum 20; 25 is then held to 20 as well, which is no change and
  // adds no second report.
  ExpectResults({
      {"gui_addform(0, 0, \"bar.xml\")", "0"},
      {"scrollbar_getpos(1)", "3"},
      {"scrollbar_setpos(1, 99)", ""},
      {"scrollbar_getpos(1)", "20"},
      {"scrollbar_setpos(1, 25)", ""},
      {"scrollbar_setpos(99, 1) | scrollbar_getpos(99)", "0"},
      {"gui_addlabel(0, 0, \"x\")", "2"},
      {"scrollbar_setpos(2, 1) | scrollbar_getpos(2)", "0"},
  });
  // Cleared first, so that the comparison sees just what the pump delivers.
  nativetest::recorded.clear();
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(nativetest::recorded, std::vector<std::string>{"scrolled 1 20"});
  // The lower end works the same way: -100 is held to -5, and that change is reported by the next
  // pump.
  EXPECT_EQ(Eval("scrollbar_setpos(1, -100) | scrollbar_getpos(1)"), "-5");
  nativetest::recorded.clear();
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(nativetest::recorded, std::vector<std::string>{"scrolled 1 -5"});
}

TEST_F(WidgetNatives, APaperdollShowsACharacterThatIsThere) {
  pCharacterList.Add(0x1234, 0, 0, 0, 400);
  // 4660 is 0x1234, the character added above. A missing character answers -1 just like a missing
  // control, while an existing control that is no paperdoll answers 0.
  ExpectResults({
      {"gui_addpaperdoll(0, 0)", "1"},
      {"gui_addlabel(0, 0, \"x\")", "2"},
      {"paperdoll_refresh(1, 4660)", "0"},
      {"paperdoll_refresh(2, 4660)", "0"},
      {"paperdoll_refresh(1, 4661)", "-1"},
      {"paperdoll_refresh(99, 4660)", "-1"},
  });
  EXPECT_EQ(static_cast<GUI::Paperdoll*>(pGUIHandler.GetControl(1))->GetCharacterSerial(), 0x1234u);
  // The controls go before the characters, so the paperdoll does not outlive the character whose
  // serial it holds.
  pGUIHandler.Reset();
  pCharacterList.Clear();
}

// A text of 100 000 characters, an empty one, and sizes and places at the ends of the range.
TEST_F(WidgetNatives, LongAndEmptyTextsAndExtremeSizes) {
  GUI::cTextManager manager;
  // The global points at a local object, so it must be set back to null before this function ends.
  pTextManager = &manager;
  testing::internal::CaptureStderr();  // the HTML label's text, three times
  // Ten letters multiplied by ten in four rounds give 100 000 characters. The script has a single
  // record call, so one "1" as the result shows that it ran and that the text has a width above 0.
  const std::vector<std::string> results = Run(
      "var long = \"abcdefghij\";\n"
      "for (var n = 0; n < 4; n++) long = long | long | long | long | long | long | long | long | long | long;\n"
      "var l = gui_addlabel(2147483647, -2147483648, long);\n"
      "label_wrap(l, 1000); label_crop(l, 2147483647); label_settext(l, \"\"); label_wrap(l, 5); label_settext(l, long);\n"
      "var i = gui_addinput(-5, -5, -100, 2147483647);\n"
      "input_settext(i, long); input_setwidth(i, -2147483648); input_settext(i, \"\");\n"
      "record(gui_gettextwidth(long, 3) > 0);\n"
      "gui_addhtmllabel(0, 0, -1, -1, long, 1);\n"
      "textbox_addmessage(gui_addtextbox(), long, -1);\n"
      "control_setsize(l, -2147483648, 2147483647);\n");
  testing::internal::GetCapturedStderr();
  pTextManager = nullptr;
  EXPECT_EQ(results, std::vector<std::string>{"1"});
  // The label was wrapped, cropped and emptied before its last label_settext, and must still hold
  // the full text.
  EXPECT_EQ(static_cast<GUI::Label*>(pGUIHandler.GetControl(1))->GetText().size(), 100000u);
  // Nothing is compared after this draw; it has to get through the extreme sizes and positions
  // without failing.
  DrawGui();
}

TEST_F(WidgetNatives, TrueTypeFontsAreRegisteredAndClosedByIdOnTheScreen) {
  // The font is opened from this system path, so the test needs the file to be installed there.
  const std::string font = "\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\"";
  ExpectResults({
      {"font_register(7, " + font + ", 12)", "0"},
      {"font_register(8, " + font + ", 12, 33)", "0"},
      {"font_unregister(9)", "0"},
  });
  // The hue is optional and 0 by default. Unregistering the unknown id 9 above answered 0, the
  // same as for a known id, so the answer does not tell whether a font was there.
  EXPECT_NE(pSDLScreen->GetFont(7), nullptr);
  EXPECT_EQ(pSDLScreen->GetFontHue(7), 0);
  EXPECT_EQ(pSDLScreen->GetFontHue(8), 33);
  EXPECT_EQ(Eval("font_unregister(7) | font_unregister(8)"), "00");
  EXPECT_EQ(pSDLScreen->GetFont(7), nullptr);
  EXPECT_EQ(pSDLScreen->GetFontHue(8), 0);
}

}  // namespace
