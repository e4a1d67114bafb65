// The gui_* natives that make controls and drive the GUI as a whole, called from scripts.
#include <gtest/gtest.h>

#include "NativeScripts.h"
#include "datawriter/ArtWriter.h"
#include "datawriter/GumpWriter.h"
#include "gui/Border.h"
#include "gui/Button.h"
#include "gui/Container.h"
#include "gui/GumpCache.h"
#include "gui/Image.h"
#include "gui/ImageArt.h"
#include "gui/InputField.h"
#include "gui/ItemContainer.h"
#include "gui/Label.h"
#include "gui/MultiLabel.h"
#include "gui/Paperdoll.h"
#include "gui/TextManager.h"
#include "gui/TextTestSupport.h"
#include "loaders/ImageFiles.h"
#include "renderer/DynamicObjects.h"

namespace {

using nativetest::NativeScripts;

// Finds the controls again after a script has made them, so the id a native answered can be
// checked against the object behind it.
class GuiNatives : public NativeScripts {
 protected:
  template <typename Widget>
  Widget* Top(int32_t id) {
    GUI::Control* control = pGUIHandler.GetControl(id);
    EXPECT_NE(control, nullptr) << id;
    // The cast is unchecked, so Widget must be the type the native made. A missing control fails
    // the check above without stopping the test, and comes back as null.
    return static_cast<Widget*>(control);
  }
};

TEST_F(GuiNatives, EachMakesItsControlWithTheOptionalArgumentsPassed) {
  // All calls run in one script function and each answer is the next top-level id, which the
  // checks below rely on. A call put in the middle would renumber those after it.
  ExpectResults({
      {"gui_addgump(10, 20, 5)", "1"},
      {"gui_addgump(10, 20, 5, 1)", "2"},
      {"gui_addart(10, 10, 100)", "3"},
      {"gui_addart(10, 10, 100, 1, 33)", "4"},
      {"gui_addart(10, 10, 100, 2)", "5"},
      {"gui_addborder(1, 2, 65539, 0)", "6"},
      {"gui_addbutton(3, 4)", "7"},
      {"gui_addbutton(3, 4, 10, 11, 12)", "8"},
      {"gui_addbutton(3, 4, 10, 11)", "9"},
      {"gui_addlabel(5, 6, \"hello\")", "10"},
      {"gui_addlabel(5, 6, \"hello\", 1, 65538)", "11"},
      {"gui_addinput(1, 2, 100, 20)", "12"},
      {"gui_addinput(1, 2, 100, 20, 65541, 2, 99)", "13"},
      {"gui_addinput(1, 2, 100, 20, 5, 2, 99, 298)", "14"},
      {"gui_addcontainer(7, 8, 300, 200)", "15"},
      {"gui_addtextbox()", "16"},
      {"gui_addbutton(3, 4, 10)", "17"},
      {"gui_addlabel(5, 6, \"hello\", 2)", "18"},
      {"gui_addinput(1, 2, 100, 20, 7)", "19"},
      {"gui_addinput(1, 2, 100, 20, 7, 1)", "20"},
  });
  // Arguments left out fall back one by one: a font alone leaves the hue at 0, and a hue alone
  // leaves the font at 3.
  EXPECT_EQ(Top<GUI::Button>(17)->GetGump(0), 10);
  EXPECT_EQ(Top<GUI::Button>(17)->GetGump(1), 0);
  EXPECT_EQ(Top<GUI::Label>(18)->GetFont(), 2);
  EXPECT_EQ(Top<GUI::Label>(18)->GetHue(), 0);
  EXPECT_EQ(Top<GUI::InputField>(19)->GetHue(), 7);
  EXPECT_EQ(Top<GUI::InputField>(19)->GetFont(), 3);
  EXPECT_EQ(Top<GUI::InputField>(20)->GetFont(), 1);
  EXPECT_EQ(Top<GUI::Image>(1)->flags, 7);
  EXPECT_EQ(Top<GUI::Image>(1)->GetGump(), 5);
  EXPECT_EQ(Top<GUI::Image>(2)->flags, 1);
  EXPECT_EQ(Top<GUI::ImageArt>(3)->flags, 7);
  EXPECT_EQ(Top<GUI::ImageArt>(4)->flags, 1);
  EXPECT_EQ(Top<GUI::ImageArt>(4)->hue, 33);
  EXPECT_EQ(Top<GUI::ImageArt>(4)->art, 100);
  EXPECT_EQ(Top<GUI::ImageArt>(5)->hue, 0);
  // The script passed 65539, which is 65536 + 3, and only the low 16 bits stay: gump 3. The
  // label's hue 65538 becomes 2 and the input field's hue 65541 becomes 5 in the same way.
  EXPECT_EQ(Top<GUI::Border>(6)->GetGump(), 3);
  EXPECT_EQ(Top<GUI::Border>(6)->flags, 0);
  GUI::Button* plain = Top<GUI::Button>(7);
  EXPECT_EQ(plain->GetGump(0) | plain->GetGump(1) | plain->GetGump(2), 0);
  EXPECT_EQ(plain->flags, 0);
  EXPECT_NE(plain->onClick, nullptr);
  EXPECT_EQ(Top<GUI::Button>(8)->GetGump(2), 12);
  EXPECT_EQ(Top<GUI::Button>(9)->GetGump(1), 11);
  EXPECT_EQ(Top<GUI::Button>(9)->GetGump(2), 0);
  EXPECT_EQ(Top<GUI::Label>(10)->GetFont(), 3);
  EXPECT_EQ(Top<GUI::Label>(10)->GetHue(), 0);
  EXPECT_EQ(Top<GUI::Label>(11)->GetFont(), 1);
  EXPECT_EQ(Top<GUI::Label>(11)->GetHue(), 2);
  GUI::InputField* field = Top<GUI::InputField>(12);
  EXPECT_EQ(field->GetHue(), 0);
  EXPECT_EQ(field->GetFont(), 3);
  EXPECT_EQ(field->GetPasswordChar(), 0);
  EXPECT_NE(field->onKey, nullptr);
  EXPECT_EQ(Top<GUI::InputField>(13)->GetHue(), 5);
  EXPECT_EQ(Top<GUI::InputField>(13)->GetFont(), 2);
  EXPECT_EQ(Top<GUI::InputField>(13)->GetPasswordChar(), 0);
  // 298 is 256 + 42, and the character kept is its low byte, 42. Control 13 stops at the argument
  // before it and so has no password character.
  EXPECT_EQ(Top<GUI::InputField>(14)->GetPasswordChar(), 42);
  EXPECT_EQ(Top<GUI::Container>(15)->width, 300);
  EXPECT_EQ(Top<GUI::Control>(16)->GetType(), GUI::kTypeTextbox);
  // Every one carries the close and mouse bridges.
  for (const auto& entry : pGUIHandler.Controls()) {
    EXPECT_NE(entry.second->onClose, nullptr);
    EXPECT_NE(entry.second->onMouseDown, nullptr);
    EXPECT_NE(entry.second->onMouseUp, nullptr);
  }
}

TEST_F(GuiNatives, ViewsOfItemsPaperdollsAndHtmlLabels) {
  QUARN_REQUIRE_PROGRAM_WINDOW(window);
  ImageFiles files;
  files.art.Add(0x4005, datawriter::EncodeStaticArt(datawriter::Image16(8, 8, 0x7FFF)));
  files.Open();
  for (uint32_t serial : {0x40000002u, 0x40000003u, 0x40000004u}) {
    cDynamicObject* item = pDynamicObjectList.Add(serial);
    // Serial 0x40000004 gets another parent, so just two of the three items belong to container
    // 1073741825, which is 0x40000001.
    item->parent = serial == 0x40000004u ? 7 : 0x40000001;
    item->kind = cDynamicObject::kInContainer;
    item->tileId = 5;
  }
  testing::internal::CaptureStderr();
  ExpectResults({
      {"gui_additemcontainer(5, 6, 1073741825)", "1"},
      {"gui_addpaperdoll(7, 8)", "2"},
      {"gui_addhtmllabel(1, 2 , 100, 50, \"<BR>100% \\\"%s\\\"\", 1)", "3"},
      {"gui_addhtmllabel(1, 2, 100, 50, \"\", 0)", "4"},
  });
  // The native's own line, then the reader's before and after the quotes go.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "<BR>100% \"%s\"\n<BR>100% \"%s\"\n<BR>100% %s\n\n");
  // Emptying the object list first shows that the view keeps its two entries and its container
  // serial by itself.
  pDynamicObjectList.Clear();
  auto* view = Top<GUI::ItemContainer>(1);
  EXPECT_EQ(view->GetType(), GUI::kTypeItemContainer);
  EXPECT_EQ(view->GetContainerSerial(), 0x40000001u);
  EXPECT_EQ(view->Entries().size(), 2u);
  auto* paperdoll = Top<GUI::Paperdoll>(2);
  EXPECT_EQ(paperdoll->GetType(), GUI::kTypePaperdoll);
  EXPECT_EQ(std::vector<int32_t>({paperdoll->x, paperdoll->y, paperdoll->flags}), std::vector<int32_t>({7, 8, 7}));
  EXPECT_EQ(paperdoll->GetCharacterSerial(), 0u);
  auto* html = Top<GUI::cMultiLabel>(3);
  EXPECT_EQ(html->GetType(), GUI::kTypeMultiLabel);
  EXPECT_EQ(html->GetBoxWidth(), 100);
  // The leading line break leaves no empty label before the text. The % signs survive because the
  // text is not used as a format.
  ASSERT_EQ(html->Labels().size(), 1u);
  EXPECT_EQ(html->Labels()[0]->GetText(), "100% %s");
  EXPECT_TRUE(Top<GUI::cMultiLabel>(4)->Labels().empty());
}

TEST_F(GuiNatives, TheCurrentScriptContainerTakesNewControlsWhileItNamesATopLevelContainer) {
  // A child id is the container's id times 65536 plus the child's own number: 5 * 65536 + 1 =
  // 327681. Children use up no top-level ids, so the next control on the root gets 6.
  ExpectResults({
      {"gui_addgump(0, 0, 1)", "1"},
      {"gui_addgump(0, 0, 1)", "2"},
      {"gui_addgump(0, 0, 1)", "3"},
      {"gui_addgump(0, 0, 1)", "4"},
      {"gui_addcontainer(0, 0, 100, 100)", "5"},
      {"gui_setcontainer(5)", "0"},
      {"gui_addlabel(1, 1, \"in\")", "327681"},
      {"control_getparent(327681)", "5"},
      {"label_gettext(327681)", "in"},
      {"gui_addgump(1, 1, 1)", "327682"},
      // a control that is no container, a child id, nothing: the root takes them
      {"gui_setcontainer(1)", "0"},
      {"gui_addgump(0, 0, 1)", "6"},
      {"gui_setcontainer(327681)", "0"},
      {"gui_addgump(0, 0, 1)", "7"},
      {"gui_setcontainer(99)", "0"},
      {"gui_addgump(0, 0, 1)", "8"},
      {"gui_setcontainer(5)", "0"},
      {"gui_setcontainer()", "0"},
      {"gui_addgump(0, 0, 1)", "9"},
  });
  EXPECT_EQ(Top<GUI::Container>(5)->Children().size(), 2u);
}

TEST_F(GuiNatives, AContainerThatCanNumberNoMoreChildrenRefusesAndTheNativeAnswersZero) {
  auto* window = new GUI::Container();
  pGUIHandler.AddControl(window);
  // Uses up each child number the container can give. Clearing it then removes the children but
  // does not give the numbers back, so the container is empty and still refuses.
  for (int32_t i = 0; i < GUI::Container::kMaxChildCounter; ++i) ASSERT_TRUE(window->AddControl(new GUI::Control()));
  window->Clear();
  testing::internal::CaptureStderr();
  ExpectResults({
      {"gui_setcontainer(1)", "0"},
      {"gui_addlabel(0, 0, \"no room\")", "0"},
      {"gui_addcontainer(0, 0, 1, 1)", "0"},
  });
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(window->Children().empty());
}

TEST_F(GuiNatives, ClearingAContainerRunsItsChildrensCloseHandlersClearingAllRunsNone) {
  Load("var closed(const id) { record(\"closed \" | id); }\n");
  // The handlers record during gui_clear(1), so their lines come before its own answer of 0.
  // Clearing the label 2, which is no container, or the unknown id 99 answers an empty string. The
  // last call removes control 1 with its handler set, yet no "closed 1" appears.
  const std::vector<std::string> results = Run(
      "gui_addcontainer(0, 0, 100, 100);\n"
      "gui_setcontainer(1);\n"
      "control_sethandler(gui_addgump(0, 0, 1), 1, \"closed\");\n"
      "control_sethandler(gui_addgump(0, 0, 1), 1, \"closed\");\n"
      "gui_setcontainer();\n"
      "record(gui_clear(1));\n"
      "record(gui_addlabel(0, 0, \"x\"));\n"
      "record(gui_clear(2));\n"
      "record(gui_clear(99));\n"
      "control_sethandler(1, 1, \"closed\");\n"
      "record(gui_clear());\n");
  EXPECT_EQ(results, (std::vector<std::string>{"closed 65537", "closed 65538", "0", "2", "", "", ""}));
  EXPECT_TRUE(pGUIHandler.Controls().empty());
}

TEST_F(GuiNatives, FocusMovesToTheChildInsideItsContainerAndToTopLevelControls) {
  // The | operator joins its two sides as text, so "01" means that control 2 has lost the focus
  // and child 65537 has it.
  ExpectResults({
      {"gui_addcontainer(0, 0, 100, 100)", "1"},
      {"gui_addgump(0, 0, 1)", "2"},
      {"gui_setcontainer(1)", "0"},
      {"gui_addinput(0, 0, 50, 10)", "65537"},
      {"gui_setfocus(2)", "0"},
      {"control_getfocus(2)", "1"},
      {"gui_setfocus(65537)", "0"},
      {"control_getfocus(2) | control_getfocus(65537)", "01"},
      {"gui_setdefaultfocus(1)", "0"},
      {"control_getfocus(1)", "1"},
      {"gui_setfocus(2)", "0"},
      {"gui_setdefaultfocus(65537)", "0"},
  });
  // The container remembers its focused child even after the focus has moved on to control 2.
  EXPECT_EQ(Top<GUI::Container>(1)->GetFocusedChild(), 65537);
  EXPECT_EQ(pGUIHandler.GetFocus(), 2);
  // A child id is not taken as the default focus: the call leaves 0 there, not 65537.
  EXPECT_EQ(pGUIHandler.GetDefaultFocus(), 0);
}

TEST_F(GuiNatives, FindNextVisitsEveryControlOnceInIdOrder) {
  // The walk over the root gives 1, 2 and 3 without going into container 2, and a call past the
  // end answers 0 again. Container 2 has its own walk, over 2 * 65536 + 1 = 131073 and 131074.
  const std::vector<std::string> results = Run(
      "gui_addgump(0, 0, 1); gui_addcontainer(0, 0, 9, 9); gui_addgump(0, 0, 1);\n"
      "gui_setcontainer(2); gui_addgump(0, 0, 1); gui_addgump(0, 0, 1); gui_setcontainer();\n"
      "record(gui_rewind());\n"
      "var id = gui_findnext();\n"
      "while (id != 0) { record(id); id = gui_findnext(); }\n"
      "record(gui_findnext());\n"
      "gui_rewind(2);\n"
      "record(gui_findnext(2)); record(gui_findnext(2)); record(gui_findnext(2));\n"
      // An id that names no container iterates the root.
      "gui_rewind(1); record(gui_findnext(1));\n");
  EXPECT_EQ(results, (std::vector<std::string>{"0", "1", "2", "3", "0", "131073", "131074", "0", "1"}));
}

TEST_F(GuiNatives, AContainersShapeIsAChildOfItsOwn) {
  // Accepted is 0 and refused is -1. Container 1 has a single child, so 65538 names nothing; 2 is
  // a top-level control, and 131073 would be a child of control 2, which is no container.
  ExpectResults({
      {"gui_addcontainer(0, 0, 100, 100)", "1"},
      {"gui_setcontainer(1)", "0"},
      {"gui_addgump(0, 0, 1)", "65537"},
      {"gui_setcontainer()", "0"},
      {"gui_addgump(0, 0, 1)", "2"},
      {"gui_setcontainershape(65538)", "-1"},
      {"gui_setcontainershape(2)", "-1"},
      {"gui_setcontainershape(131073)", "-1"},
      {"gui_setcontainershape(65537)", "0"},
  });
  EXPECT_EQ(Top<GUI::Container>(1)->GetShapeChild(), 65537);
}

TEST_F(GuiNatives, TranslationAndRegisteredGumps) {
  testing::internal::CaptureStderr();
  // Registered gumps are numbered from 65537, above the 16-bit range. The same file name
  // registered twice gets two numbers, and a file that cannot be loaded still gets one.
  ExpectResults({
      {"gui_translate(-5, 7)", "0"},
      {"gui_registergump(\"missing.png\")", "65537"},
      {"gui_registergump(\"missing.png\")", "65538"},
      {"gui_unregistergump(65537)", "0"},
      {"gui_unregistergump(3)", "0"},
  });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error loading texture: missing.png\nError loading texture: missing.png\n");
  EXPECT_EQ(pGUIHandler.GetTranslateX(), -5);
  EXPECT_EQ(pGUIHandler.GetTranslateY(), 7);
  EXPECT_EQ(pGumpCache.GetGumpTexture(65537), nullptr);
  EXPECT_NE(pGumpCache.GetGumpTexture(65538), nullptr);
}

TEST_F(GuiNatives, AGumpExistsOnlyWhileTheGumpFileIsOpen) {
  EXPECT_EQ(Eval("gui_gumpexists(5)"), "0");
  {
    // The files are open just within this block, so the check after it meets a closed gump file
    // again.
    ImageFiles files;
    files.gumps.SetCount(6);
    files.gumps.Add(5, datawriter::EncodeGump(datawriter::Image16(4, 4, 0x7FFF)), 4 << 16 | 4);
    files.Open();
    // The file has entries 0 to 5 with a picture in 5 alone: entry 4 is in range but empty, and -1
    // is out of range.
    ExpectResults({{"gui_gumpexists(5)", "-1"}, {"gui_gumpexists(4)", "0"}, {"gui_gumpexists(-1)", "0"}});
  }
  EXPECT_EQ(Eval("gui_gumpexists(5)"), "0");
}

TEST_F(GuiNatives, TextIsMeasuredAsALabelDrawsItOnlyWhileTheTextManagerExists) {
  QUARN_REQUIRE_PROGRAM_WINDOW(window);
  guitest::TestFonts fonts;
  EXPECT_EQ(Eval("gui_gettextwidth(\"abc\", 3) | \",\" | gui_gettextheight(\"abc\", 3)"), "0,0");
  GUI::cTextManager manager;
  pTextManager = &manager;
  // 259 is 256 + 3, and the font number is cut to its low byte, so it measures like font 3. The
  // unknown font 77 gives width 0 rather than an error.
  ExpectResults({
      {"gui_gettextwidth(\"abc\", 3)", "30"},
      {"gui_gettextheight(\"abc\", 3)", "16"},
      {"gui_gettextwidth(\"abc\", 259)", "30"},
      {"gui_gettextwidth(\"\", 3)", "0"},
      {"gui_gettextwidth(\"abc\", 77)", "0"},
  });
  // The manager is a local of this test, so the global pointer must be cleared before it goes out
  // of scope.
  pTextManager = nullptr;
}

}  // namespace
