// The form natives from scripts and by name: gui_addform, gui_loadform with its companion
// script, control_getid.
#include <gtest/gtest.h>

#include "NativeScripts.h"
#include "gui/Container.h"

namespace {

using nativetest::recorded;

// The tests share one small form with a button named go and a label named hello, numbered in that
// order as they load.
class FormNatives : public nativetest::NativeScripts {
 protected:
  // The base class is set up before the form is written into dir_, which the tests then load from
  // by bare file name.
  void SetUp() override {
    NativeScripts::SetUp();
    dir_.Write("login.xml",
               "<form width='200' height='100'><control class='button' name='go' left='10' top='5'>"
               "<event onclick='go'/></control><control class='label' name='hello' left='1' top='2'>"
               "<text>hi</text></control></form>");
  }
  std::string Logged(const std::function<void()>& action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
  }
};

// Without a nonzero fourth argument the controls land at the top level, moved by the offset: 30 +
// 10 = 40 and 40 + 5 = 45. The text "yes" counts as 0. Three such loads use ids 1 to 6, so the
// container gets 7 and its button is 7 * 65536 + 1 = 458753. The button then keeps its own x of
// 10, because the container carries the offset.
TEST_F(FormNatives, AFormIsPlacedAtItsOffsetInAContainerOnlyWhenAsked) {
  ExpectResults({
      {"gui_addform(30, 40, \"login.xml\")", "0"},
      {"control_getid(\"go\") | \",\" | control_getid(\"hello\") | \",\" | control_getid(\"none\")", "1,2,0"},
      {"control_getx(control_getid(\"go\")) | \",\" | control_gety(control_getid(\"go\"))", "40,45"},
      {"gui_addform(30, 40, \"login.xml\", 0)", "0"},
      {"gui_addform(30, 40, \"login.xml\", \"yes\")", "0"},
      {"gui_addform(30, 40, \"login.xml\", -1)", "7"},
      {"control_getid(\"go\")", "458753"},
      {"control_getx(7) | \",\" | control_getx(458753)", "30,10"},
  });
}

// A load without a container also answers 0, so only the log tells a failure apart. The name with
// "%s" must be printed as it stands.
TEST_F(FormNatives, AFormThatDoesNotLoadLogsItsNameAndAnswersZero) {
  std::string logged = Logged([&] {
    ExpectResults({
        {"gui_addform(0, 0, \"missing.xml\", 1)", "0"},
        {"gui_loadform(0, 0, \"100%s.xml\")", "0"},
    });
  });
  EXPECT_EQ(logged, "Error: loading in missing.xml\nError: loading in 100%s.xml\n");
}

TEST_F(FormNatives, LoadFormRunsTheFormsCompanionScriptFirst) {
  dir_.Write("login.csl", "var go(const id) { record(\"go \" | id | \" \" | control_getid(\"hello\")); }\n");
  EXPECT_EQ(Logged([&] { EXPECT_EQ(Eval("gui_loadform(0, 0, \"login.xml\", 1)"), "1"); }), "login.csl\n");
  recorded.clear();
  // The handler is called by name with the button's id, 1 * 65536 + 1. It finds the label as
  // 65538, which shows that both sit in container 1.
  pCSLHandler.ExecuteFunction("go", "65537");
  EXPECT_EQ(recorded, std::vector<std::string>{"go 65537 65538"});
  // Loaded once: a second load of the form skips the script.
  EXPECT_EQ(Logged([&] { EXPECT_EQ(Eval("gui_loadform(0, 0, \"login.xml\")"), "0"); }), "login.csl\n");

  // A name without '.' has no companion.
  dir_.Write("plain", "<form><control class='label' name='p'/></form>");
  // This script would fail to compile. The empty log below therefore proves that it was never
  // loaded.
  dir_.Write("plain.csl", "var broken( {\n");
  EXPECT_EQ(Logged([&] { EXPECT_EQ(Eval("gui_loadform(0, 0, \"plain\")"), "0"); }), "");
}

// The start call of the form-test mode.
TEST_F(FormNatives, LoadFormCalledByNameWithTextArguments) {
  EXPECT_EQ(pCSLHandler.ExecuteFunction("gui_loadform", "0", "0", "login.xml"), 0);
  EXPECT_EQ(pGUIHandler.Controls().size(), 2u);
  int result = 0;
  // Too few arguments make the call fail with -1. The valid call that follows shows that such a
  // failure does not switch the scripts off.
  std::string logged = Logged([&] { result = pCSLHandler.ExecuteFunction("gui_loadform", "0"); });
  EXPECT_EQ(result, -1);
  EXPECT_NE(logged.find("invalid # of arguments"), std::string::npos) << logged;
  EXPECT_EQ(pCSLHandler.ExecuteFunction("gui_loadform", "0", "0", "login.xml"), 0);
}

TEST_F(FormNatives, ACompanionThatDoesNotCompileSwitchesTheScriptsOffAndTheFormStillLoads) {
  dir_.Write("login.csl", "var go(const id) {\n  return 1\n}\n");
  std::string logged = Logged([&] { pCSLHandler.ExecuteFunction("gui_loadform", "0", "0", "login.xml"); });
  EXPECT_EQ(logged, "login.csl\nlogin.csl(3:1) : ; expected \nCSL | scripts are switched off for the rest of the run\n");
  EXPECT_EQ(pGUIHandler.Controls().size(), 2u);
  // Its button's click now runs nothing.
  pGUIHandler.GetControl(1)->width = pGUIHandler.GetControl(1)->height = 10;
  const gui_message press{gui_message::kMouseDown, 12, 7, 1}, release{gui_message::kMouseUp, 12, 7, 1};
  logged = Logged([&] {
    pGUIHandler.HandleMessage(&press);
    pGUIHandler.HandleMessage(&release);
    // The pump belongs inside the capture, so that anything a click handler logged while messages
    // are processed would be caught too.
    pGUIHandler.ProcessMessages();
  });
  EXPECT_EQ(logged, "");
  EXPECT_EQ(pCSLHandler.ExecuteFunction("go", "1"), -1);
}

}  // namespace
