// Controls call their script functions through the bridges: real scripts, real input through
// the root. Handlers that close, clear or rebuild what called them run under the sanitizers.
#include <gtest/gtest.h>

#include "NativeScripts.h"
#include "gui/GuiTestSupport.h"

namespace {

using guitest::Key;
using guitest::Press;
using guitest::Release;
using nativetest::recorded;
using Calls = std::vector<std::string>;

// Each handler records its event's name and the control id, so one entry shows which slot fired
// and which id it got. The exception, text, ignores every code but 13 and records what
// input_gettext finds under the id.
const char kHandlers[] =
    "var clicked(const id) { record(\"click \" | id); }\n"
    "var closed(const id) { record(\"close \" | id); }\n"
    "var up(const id) { record(\"up \" | id); }\n"
    "var down(const id) { record(\"down \" | id); }\n"
    "var key(const id, const code) { record(\"key \" | id | \" \" | code); }\n"
    "var text(const id, const code) { if (code == 13) record(input_gettext(id)); }\n"
    "var scrolled(const id, const pos) { record(\"scroll \" | id | \" \" | pos); }\n";

// The tests compare literal ids. The GUI numbers controls in order of creation and doesn't start
// again after gui_clear, so a control added in the middle of a test shifts the numbers after it.
class ScriptBridge : public nativetest::NativeScripts {
 protected:
  void SetUp() override {
    NativeScripts::SetUp();
    Load(kHandlers);
  }
  // A left click at a point: what the bridges called, in order, once the root has pumped.
  Calls Click(int32_t x, int32_t y) {
    recorded.clear();
    const gui_message press = Press(x, y), release = Release(x, y);
    pGUIHandler.HandleMessage(&press);
    pGUIHandler.HandleMessage(&release);
    // Close events wait for this pump, so when a click handler closes other controls, their close
    // functions show up in the same result.
    pGUIHandler.ProcessMessages();
    return recorded;
  }
  // There is no pump here, so whatever this returns was called from inside HandleMessage.
  Calls Type(int32_t code) {
    recorded.clear();
    const gui_message key = Key(code);
    pGUIHandler.HandleMessage(&key);
    return recorded;
  }
};

TEST_F(ScriptBridge, EachEventCallsItsSlotsFunctionWithTheId) {
  // The second argument of control_sethandler picks the slot: 0 click, 1 close, 2 mouse up, 3
  // mouse down, 4 key.
  Run("var b = gui_addbutton(0, 0, 5);\n"
      "control_setsize(b, 20, 20);\n"
      "control_sethandler(b, 0, \"clicked\");\n"
      "var g = gui_addgump(40, 0, 5, 0);\n"
      "control_setsize(g, 20, 20);\n"
      "control_sethandler(g, 1, \"closed\");\n"
      "control_sethandler(g, 2, \"up\");\n"
      "control_sethandler(g, 3, \"down\");\n"
      "var i = gui_addinput(0, 40, 50, 10);\n"
      "control_sethandler(i, 4, \"key\");\n");
  EXPECT_EQ(Click(5, 5), Calls{"click 1"});
  EXPECT_EQ(Click(45, 5), (Calls{"down 2", "up 2"}));
  Run("gui_setfocus(3);");
  // A key reaches the script at once, as a 16-bit code.
  EXPECT_EQ(Type(13), Calls{"key 3 13"});
  EXPECT_EQ(Type(27), Calls{"key 3 27"});
  EXPECT_EQ(Eval("control_close(2)"), "0");
  // Emptying the record after control_close has returned shows that the close function runs in the
  // pump and not within that call.
  recorded.clear();
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(recorded, Calls{"close 2"});

  dir_.Write("bar.xml", "<form><version>0.3.2</version><control class='scrollbar'><event>scrolled</event></control></form>");
  // Loaded without a fourth argument, the form puts its control straight into the root, so the
  // scrollbar is 4, next after the three controls above.
  Run("gui_addform(0, 0, \"bar.xml\"); scrollbar_setpos(control_getid(\"\"), 40);");
  recorded.clear();
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(recorded, Calls{"scroll 4 40"});
}

TEST_F(ScriptBridge, AnEmptySlotCallsNothing) {
  Run("control_setsize(gui_addbutton(0, 0), 20, 20); control_setsize(gui_addgump(40, 0, 5, 0), 20, 20);\n"
      "gui_setfocus(gui_addinput(0, 40, 50, 10));\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Click(5, 5), Calls{});
  EXPECT_EQ(Click(45, 5), Calls{});
  EXPECT_EQ(Type(13), Calls{});
  // Reset removes the gump while stderr is still captured, so closing a control with an empty
  // close slot has to be silent too.
  pGUIHandler.Reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ScriptBridge, EnterInAFormsEditFieldCallsItsFunctionWithTheFieldsId) {
  dir_.Write("form.xml",
             "<form><control class='edit' name='name' width='80' height='16'>"
             "<text>typed</text><event onkeypressed='key'/></control>"
             "<control class='edit' name='other' top='20' width='80' height='16'><event onkeypressed='text'/></control>"
             "</form>");
  // With the fourth argument the form is a control itself, with id 1, and its fields are numbered
  // inside it: parent id * 65536 + position, so 65537 is the first field and 65538 the second.
  ExpectResults({
      {"gui_addform(10, 10, \"form.xml\", 1)", "1"},
      {"control_getid(\"name\")", "65537"},
      {"gui_setfocus(65537)", "0"},
  });
  EXPECT_EQ(Type(13), Calls{"key 65537 13"});
  Run("gui_setfocus(control_getid(\"other\")); input_settext(65538, \"hello\");");
  EXPECT_EQ(Type(13), Calls{"hello"});
}

// Each handler does to its own control, its container or the whole GUI what a script may do;
// the sanitizers see any use of what it freed.
TEST_F(ScriptBridge, HandlersThatDeleteOrChangeWhatCalledThem) {
  Load("var clearall(const id) { record(\"clearall \" | id); gui_clear(); }\n"
       "var clearmine(const id) { record(\"clearmine \" | id); gui_clear(control_getparent(id)); }\n"
       "var reslot(const id) { record(\"reslot \" | id); control_sethandler(id, 0, \"clicked\"); }\n"
       "var unslot(const id) { record(\"unslot \" | id); control_sethandler(id, 1); control_close(id); }\n"
       "var keyclear(const id, const code) { record(\"keyclear \" | id); gui_clear(); }\n"
       "var reload(const id) { record(\"reload \" | id); gui_clear(); gui_loadform(0, 0, \"again.xml\"); }\n");
  dir_.Write("again.xml", "<form><control class='label' name='again'/></form>");
  dir_.Write("again.csl", "var fromform() { }\n");

  // The handler replaces the very slot it is being called from. The running call finishes as
  // reslot, and the next click already goes to clicked.
  Run("control_setsize(gui_addbutton(0, 0), 20, 20); control_sethandler(1, 0, \"reslot\");");
  EXPECT_EQ(Click(5, 5), Calls{"reslot 1"});
  EXPECT_EQ(Click(5, 5), Calls{"click 1"});

  Run("gui_clear(); control_setsize(gui_addbutton(0, 0), 20, 20); control_sethandler(2, 0, \"clearall\");");
  EXPECT_EQ(Click(5, 5), Calls{"clearall 2"});
  EXPECT_TRUE(pGUIHandler.Controls().empty());

  // Controls added here go into container 3, so the button is 3 * 65536 + 1 = 196609 and the gump
  // 196610. The click makes the button clear its own container, which closes the gump, whose close
  // function then clears the same container again.
  Run("gui_setcontainer(gui_addcontainer(0, 0, 100, 100));\n"
      "control_setsize(gui_addbutton(0, 0), 20, 20); control_sethandler(196609, 0, \"clearmine\");\n"
      "control_sethandler(gui_addgump(0, 0, 1), 1, \"clearmine\");\n"
      "gui_setcontainer();\n");
  EXPECT_EQ(Click(5, 5), (Calls{"clearmine 196609", "clearmine 196610"}));
  EXPECT_TRUE(static_cast<GUI::Container*>(pGUIHandler.GetControl(3))->Children().empty());

  // While its close function runs, the gump empties that slot and closes itself once more. One
  // recorded call shows that the second close doesn't call the function again.
  Run("gui_clear(); control_sethandler(gui_addgump(0, 0, 1), 1, \"unslot\"); control_close(4);");
  recorded.clear();
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(recorded, Calls{"unslot 4"});
  EXPECT_EQ(pGUIHandler.GetControl(4), nullptr);

  Run("var i = gui_addinput(0, 0, 50, 10); control_sethandler(i, 4, \"keyclear\"); gui_setfocus(i);");
  // The letter calls nothing, so the field is still there for the 13 that follows and clears the
  // GUI.
  EXPECT_EQ(Type('x'), Calls{});
  EXPECT_EQ(Type(13), Calls{"keyclear 5"});
  EXPECT_TRUE(pGUIHandler.Controls().empty());

  testing::internal::CaptureStderr();
  // The handler removes its own button and loads a form in its place. Loading again.xml also loads
  // again.csl, whose name goes to stderr and whose function can be called afterwards.
  Run("control_setsize(gui_addbutton(0, 0), 20, 20); control_sethandler(6, 0, \"reload\");");
  EXPECT_EQ(Click(5, 5), Calls{"reload 6"});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "again.csl\n");
  EXPECT_EQ(Eval("control_getid(\"again\")"), "7");
  EXPECT_EQ(pCSLHandler.ExecuteFunction("fromform"), 0);
}

}  // namespace
