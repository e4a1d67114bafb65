// The control_* and container_* natives, called from scripts.
#include <gtest/gtest.h>

#include "NativeScripts.h"
#include "gui/Container.h"

namespace {

using nativetest::NativeScripts;
using Steps = std::vector<std::pair<std::string, std::string>>;

// The tests write control ids as plain numbers, so they rely on numbering starting at 1 in each
// test. The steps of one ExpectResults list share their controls and run in order, so moving a
// step changes the answers after it.
class ControlNatives : public NativeScripts {};

// The gump is created with flags 5 but reads back 7, so bit 2 is on from the start. Text is read
// by its leading number: " 40px" gives 40 and "x" gives 0. The step that reads "10" joins two
// answers: with flags 7, bits 6 give 1 and bit 8 gives 0. Alpha 300 is stored as 300 - 256 = 44.
TEST_F(ControlNatives, PlaceSizeFlagsAlphaAndPageOfAControl) {
  ExpectResults({
      {"gui_addgump(10, 20, 5)", "1"},
      {"control_getx(1) | \",\" | control_gety(1) | \",\" | control_getflags(1)", "10,20,7"},
      {"control_setposition(1, -30, \" 40px\")", "0"},
      {"control_getx(1) | \",\" | control_gety(1)", "-30,40"},
      {"control_setx(1, 7)", "0"},
      {"control_sety(1, \"x\")", "0"},
      {"control_getx(1) | \",\" | control_gety(1)", "7,0"},
      {"control_setsize(1, 100, 50)", "0"},
      {"control_getwidth(1) | \",\" | control_getheight(1)", "100,50"},
      // flag 2 cleared leaves 5; flags that are not one of the three bits change nothing
      {"control_setflag(1, 2, 0)", "0"},
      {"control_getflags(1)", "5"},
      {"control_setflag(1, 3, 1)", "0"},
      {"control_setflag(1, 8, 1)", "0"},
      {"control_getflags(1)", "5"},
      {"control_setflag(1, 2, 9)", "0"},
      {"control_getflags(1)", "7"},
      {"control_getflag(1, 6) | control_getflag(1, 8)", "10"},
      {"control_setflags(1, 0)", "0"},
      {"control_getflag(1, 7)", "0"},
      // alpha keeps its low 8 bits
      {"control_getalpha(1)", "255"},
      {"control_setalpha(1, 300)", "0"},
      {"control_getalpha(1)", "44"},
      {"control_setpage(1, 3)", "0"},
      {"control_getfocus(1)", "0"},
  });
  // The script steps only write the page, so the test reads it from the control itself.
  EXPECT_EQ(pGUIHandler.GetControl(1)->page, 3);
}

// The id 4294967297 is 2^32 + 1, so its low 32 bits name control 1. In the same way 4294967295 is
// stored as flags -1.
TEST_F(ControlNatives, NumbersReadAsTheirLow32BitsAndHugeValuesStayInRange) {
  ExpectResults({
      {"gui_addgump(0, 0, 1)", "1"},
      // The unsigned text of -1 is the same id.
      {"control_setx(4294967297, 5)", "0"},
      {"control_getx(1)", "5"},
      {"control_setflags(1, 4294967295)", "0"},
      {"control_getflags(1)", "-1"},
      {"control_setposition(1, 2147483647, -2147483648)", "0"},
      {"control_setsize(1, 99999999999, -5)", "0"},
  });
  GUI::Control* control = pGUIHandler.GetControl(1);
  // Only the signs of the position are checked, which leaves the exact stored values open. The
  // height has to come back as exactly -5.
  EXPECT_GT(int32_t(control->x), 0);
  EXPECT_LT(int32_t(control->y), 0);
  EXPECT_EQ(int32_t(control->height), -5);
}

// Handler slots run from 0 to 9 and tag slots from 0 to 4. A write outside them still answers 0
// but stores nothing, and a read there gives empty text or 0. Calling control_sethandler without a
// name empties the slot.
TEST_F(ControlNatives, HandlersAndTagsHaveTenAndFiveSlots) {
  ExpectResults({
      {"gui_addgump(0, 0, 1)", "1"},
      {"control_sethandler(1, 4, \"onkey\")", "0"},
      {"control_gethandler(1, 4)", "onkey"},
      {"control_sethandler(1, 4)", "0"},
      {"control_gethandler(1, 4)", ""},
      {"control_sethandler(1, 9, \"mine\")", "0"},
      {"control_sethandler(1, 10, \"lost\")", "0"},
      {"control_sethandler(1, -1, \"lost\")", "0"},
      {"control_gethandler(1, 9) | \",\" | control_gethandler(1, 10) | control_gethandler(1, 12)", "mine,"},
      {"control_settag(1, 0, -7)", "0"},
      {"control_settag(1, 4, 44)", "0"},
      {"control_settag(1, 5, 55)", "0"},
      {"control_gettag(1, 0) | \",\" | control_gettag(1, 4) | \",\" | control_gettag(1, 5)", "-7,44,0"},
      {"control_gettag(1, -1)", "0"},
  });
}

// Unknown ids: none, negative, the largest, a child of a control that is no container, a
// child that is not there, a closed control.
TEST_F(ControlNatives, IdsThatNameNoControlGiveTheFamilysAnswer) {
  // This leaves gump 1, the empty container 2 and the closed gump 3. An id holds its parent in the
  // upper 16 bits, so 65537 is child 1 of the gump and 131073 is child 1 of the container.
  Run("gui_addgump(0, 0, 1); gui_addcontainer(0, 0, 10, 10); gui_addgump(0, 0, 1); control_close(3);");
  // A close takes effect only at the pump. Without this call id 3 would still name a control.
  pGUIHandler.ProcessMessages();
  ASSERT_EQ(pGUIHandler.GetControl(3), nullptr);
  const std::vector<std::string> ids = {"0", "-1", "2147483647", "65537", "131073", "3"};
  const std::vector<std::string> setters = {
      "control_close(ID)", "control_setposition(ID, 1, 1)", "control_setsize(ID, 1, 1)", "control_setx(ID, 1)",
      "control_sety(ID, 1)", "control_setflags(ID, 1)", "control_setflag(ID, 1, 1)", "control_setalpha(ID, 1)",
      "control_sethandler(ID, 1, \"f\")", "control_sethandler(ID, 1)", "control_settag(ID, 1, 1)",
      "control_fade(ID, 1, 1)", "control_setpage(ID, 1)", "container_setcurrentpage(ID, 1)"};
  const std::vector<std::string> getters = {
      "control_getx(ID)", "control_gety(ID)", "control_getwidth(ID)", "control_getheight(ID)",
      "control_getflags(ID)", "control_getfocus(ID)", "control_getflag(ID, 1)", "control_getalpha(ID)",
      "control_gethandler(ID, 1)", "control_gettag(ID, 1)"};
  Steps steps;
  // The text is taken by value, so the templates stay intact for the next id. Each template must
  // contain "ID": otherwise find returns npos and replace throws.
  auto with = [](std::string text, const std::string& id) { return text.replace(text.find("ID"), 2, id); };
  // Six ids times 14 setters, 10 getters and the page getter make 150 steps. Setters answer -1,
  // getters 0, and the page getter answers empty text.
  for (const std::string& id : ids) {
    for (const std::string& setter : setters) steps.push_back({with(setter, id), "-1"});
    for (const std::string& getter : getters) steps.push_back({with(getter, id), "0"});
    steps.push_back({with("container_getcurrentpage(ID)", id), ""});
  }
  ExpectResults(steps);
}

// No control exists here, so the answers come from arithmetic alone. The shift keeps the sign:
// -65536 gives -1.
TEST_F(ControlNatives, TheParentOfAnIdIsItsUpperHalfWithoutALookup) {
  ExpectResults({
      {"control_getparent(327681)", "5"},  // 5 << 16 | 1
      {"control_getparent(5)", "0"},
      {"control_getparent(-65536)", "-1"},
  });
}

// Time 0 must leave no fade running even though the call answers 0, as it does for the fade that
// starts.
TEST_F(ControlNatives, AFadeRunsFromTheCurrentAlphaAndTimeZeroStartsNone) {
  ExpectResults({
      {"gui_addgump(0, 0, 1)", "1"},
      {"control_fade(1, 0, 0)", "0"},
  });
  EXPECT_FALSE(pGUIHandler.GetControl(1)->IsFading());
  EXPECT_EQ(Eval("control_fade(1, 256, 500)"), "0");
  EXPECT_TRUE(pGUIHandler.GetControl(1)->IsFading());
}

// A label is a known control, so setting its page answers 0 rather than the -1 of an unknown id.
// Its page still reads as empty text.
TEST_F(ControlNatives, PagesOfContainersOnly) {
  ExpectResults({
      {"gui_addcontainer(0, 0, 100, 100)", "1"},
      {"gui_addlabel(0, 0, \"text\")", "2"},
      {"container_setcurrentpage(1, 2)", "0"},
      {"container_getcurrentpage(1)", "2"},
      {"container_setcurrentpage(2, 2)", "0"},
      {"container_getcurrentpage(2)", ""},
  });
}

// Slot 1 holds the close handler, which receives the id as its argument. The control stays
// reachable after control_close until ProcessMessages runs.
TEST_F(ControlNatives, ACloseRunsTheCloseHandlerAtTheNextPump) {
  Load("var closed(const id) { record(\"closed \" | id); }\n");
  ExpectResults({
      {"gui_addgump(0, 0, 1)", "1"},
      {"control_sethandler(1, 1, \"closed\")", "0"},
      {"control_close(1)", "0"},
  });
  EXPECT_NE(pGUIHandler.GetControl(1), nullptr);
  // Cleared here so that the final comparison sees only what the pump records.
  nativetest::recorded.clear();
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(pGUIHandler.GetControl(1), nullptr);
  EXPECT_EQ(nativetest::recorded, std::vector<std::string>{"closed 1"});
}

}  // namespace
