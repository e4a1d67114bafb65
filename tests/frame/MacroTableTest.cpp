// Keyboard macros: ./xml/Macros.xml read into the table, the key names, the arguments of a
// call, and which macros a key press runs under the modifier state.

#include "MacroTable.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SDLEvent.h"
#include "ScriptCall.h"
#include "Ticks.h"
#include "support/FakeInput.h"
#include "support/ScratchDir.h"

namespace {

// One recorded call. Comparing the function and the arguments in their order lets a test check a
// whole list of calls with a single EXPECT_EQ.
struct Call {
  std::string function;
  std::vector<std::string> arguments;
  bool operator==(const Call& other) const { return function == other.function && arguments == other.arguments; }
};
// At namespace scope because the lambda that fills it captures nothing and so cannot reach a
// fixture's members.
std::vector<Call> calls;

// Records the macros' script calls in place of the script host.
class ScriptRecorder {
 public:
  // Empties the list first, so calls left by an earlier test cannot count in this one.
  ScriptRecorder() {
    calls.clear();
    pScriptCall = [](const std::string& function, const std::vector<std::string>& arguments) {
      calls.push_back({function, arguments});
    };
  }
  // Puts the real function back; otherwise later tests in the same process would go on recording
  // here.
  ~ScriptRecorder() { pScriptCall = CallScriptHost; }
};

// Runs each test in its own scratch folder with an empty table and recorded script calls. The
// loader takes no path, so the working directory decides which Macros.xml it reads.
class Macros : public testing::Test {
 protected:
  // Loads the text as ./xml/Macros.xml; returns what was logged.
  std::string Load(const std::string& text) {
    dir_.Write("xml/Macros.xml", text);
    testing::internal::CaptureStderr();
    LoadMacros(table_);
    return testing::internal::GetCapturedStderr();
  }

  // The order of these members matters: cwd_ is built from dir_.Path(), so dir_ has to come first.
  // Destruction runs in reverse, so cwd_ goes before the folder does.
  testsupport::ScratchDir dir_;
  testsupport::WorkingDir cwd_{dir_.Path()};
  MacroTable table_;
  ScriptRecorder scripts_;
};

TEST_F(Macros, LoadReadsKeysModifiersFunctionsAndParametersInFileOrder) {
  // Four macros, each with its own purpose: a complete one, one with all six modifiers but no
  // function, one with an unknown key and bad values, and one with more parameters than are kept.
  const std::string log = Load(
      "<MACROS>"
      "<MACRO><ID>12</ID><KEY>F5</KEY><LEFT_CONTROL>1</LEFT_CONTROL><SCRIPT_FUNCTION>hit</SCRIPT_FUNCTION>"
      "<PARAMETER TYPE='string'>a</PARAMETER><PARAMETER TYPE='integer'>7</PARAMETER>"
      "<PARAMETER TYPE='string'>b</PARAMETER></MACRO>"
      "<MACRO><KEY>a</KEY><LEFT_SHIFT>1</LEFT_SHIFT><RIGHT_SHIFT>1</RIGHT_SHIFT><RIGHT_ALT>1</RIGHT_ALT>"
      "<LEFT_ALT>1</LEFT_ALT><RIGHT_CONTROL>1</RIGHT_CONTROL><LEFT_CONTROL>1</LEFT_CONTROL></MACRO>"
      "<MACRO><KEY>F13</KEY><LEFT_SHIFT>2</LEFT_SHIFT><LEFT_ALT>yes</LEFT_ALT>"
      "<PARAMETER>no type</PARAMETER><PARAMETER TYPE='Integer'>1</PARAMETER><PARAMETER TYPE=''>2</PARAMETER>"
      "<PARAMETER TYPE='integer'>0x10</PARAMETER></MACRO>"
      "<MACRO><KEY>a</KEY><SCRIPT_FUNCTION>six</SCRIPT_FUNCTION>"
      "<PARAMETER TYPE='integer'>1</PARAMETER><PARAMETER TYPE='integer'>2</PARAMETER>"
      "<PARAMETER TYPE='integer'>3</PARAMETER><PARAMETER TYPE='integer'>4</PARAMETER>"
      "<PARAMETER TYPE='integer'>5</PARAMETER><PARAMETER TYPE='integer'>6</PARAMETER></MACRO>"
      "</MACROS>");
  // The third macro causes all three warnings: a missing TYPE, then 'Integer' with a capital, then
  // an empty TYPE. Type names are therefore case-sensitive. The log is compared whole, which also
  // proves that the sixth parameter of the last macro is dropped without a warning.
  EXPECT_EQ(log,
            "Warning: Macros.xml: no parameter type specified, skipping...\n"
            "Warning: Macros.xml: wrong parameter type, skipping...\n"
            "Warning: Macros.xml: wrong parameter type, skipping...\n");
  ASSERT_EQ(table_.size(), 4u);

  // 286 is the code of F5; the last argument picks among the macros of one key, counted from 0.
  const Macro* f5 = GetMacro(table_, 286, 0);
  ASSERT_NE(f5, nullptr);
  EXPECT_EQ(f5->id, 12);
  // 64 is SDL's KMOD_LCTRL, so the table holds SDL's own modifier bits and can be compared with
  // the keyboard state directly.
  EXPECT_EQ(f5->modifiers, 64u);
  EXPECT_EQ(f5->function, "hit");
  ASSERT_EQ(f5->parameters.size(), 3u);
  EXPECT_EQ(f5->parameters[0].type, MacroParameter::kText);
  EXPECT_EQ(f5->parameters[0].text, "a");
  EXPECT_EQ(f5->parameters[1].type, MacroParameter::kInteger);
  EXPECT_EQ(f5->parameters[1].value, 7);
  EXPECT_EQ(f5->parameters[2].text, "b");

  // The two macros of "a" keep their file order; an ID that is absent is the position.
  ASSERT_EQ(CountMacros(table_, 'a'), 2);
  const Macro* all = GetMacro(table_, 'a', 0);
  // Positions count from 0 over the whole file, not per key: this macro is the second, so its ID
  // is 1, and the last of the four gets 3.
  EXPECT_EQ(all->id, 1);
  EXPECT_EQ(all->modifiers, 1u | 2u | 64u | 128u | 256u | 512u);
  // A macro without SCRIPT_FUNCTION gets the name "none", not an empty one.
  EXPECT_EQ(all->function, "none");
  const Macro* six = GetMacro(table_, 'a', 1);
  EXPECT_EQ(six->id, 3);
  // Six parameters stand in the file and the first five are kept, so the last value is 5.
  ASSERT_EQ(six->parameters.size(), 5u);
  EXPECT_EQ(six->parameters[4].value, 5);
  // An index equal to the count gives null, so a caller can walk a key's macros until null comes
  // back.
  EXPECT_EQ(GetMacro(table_, 'a', 2), nullptr);

  // An unknown key name is key 0; only the value 1 sets a modifier; bad parameters are skipped.
  const Macro* unknown = GetMacro(table_, 0, 0);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->modifiers, 0u);
  ASSERT_EQ(unknown->parameters.size(), 1u);
  // 0x10 is read as hexadecimal, giving 16; a purely decimal reading would stop at the x and give
  // 0.
  EXPECT_EQ(unknown->parameters[0].value, 16);

  FreeMacros(table_);
  EXPECT_TRUE(table_.empty());
}

TEST_F(Macros, AFileThatCannotBeReadLeavesTheTableEmpty) {
  // The first text is not well-formed XML; the second is, but its root is not MACROS. Both end in
  // the same log line, and the macro inside the wrong root is not taken.
  for (const char* text : {"<MACROS><MACRO>", "<OTHER><MACRO><KEY>a</KEY></MACRO></OTHER>"}) {
    EXPECT_EQ(Load(text), "Couldn't load Macros.xml\n") << text;
    EXPECT_TRUE(table_.empty());
  }
  // Two more ways to fail: no file at all, then a folder in the file's place, which exists but
  // cannot be read as one.
  std::filesystem::remove(dir_.File("xml/Macros.xml"));
  testing::internal::CaptureStderr();
  LoadMacros(table_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load Macros.xml\n");
  std::filesystem::create_directory(dir_.File("xml/Macros.xml"));
  testing::internal::CaptureStderr();
  LoadMacros(table_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load Macros.xml\n");
  EXPECT_TRUE(table_.empty());
}

TEST(KeyNameToCode, FollowsTheKeyTableAndSingleCharacters) {
  const std::pair<const char*, int32_t> cases[] = {
      {"space", 32}, {"backspace", 8}, {"enter", 13}, {"clear", 12}, {"tab", 9}, {"esc", 27},
      {"keypad0", 256}, {"keypad1", 257}, {"keypad2", 258}, {"keypad3", 259}, {"keypad4", 260},
      {"keypad5", 261}, {"keypad6", 262}, {"keypad7", 263}, {"keypad8", 264}, {"keypad9", 265},
      {"keypad_period", 266}, {"keypad_divide", 267}, {"keypad_multiply", 268}, {"keypad_minus", 269},
      {"keypad_plus", 270}, {"keypad_enter", 271}, {"keypad_equals", 272}, {"up", 273}, {"down", 274},
      {"right", 275}, {"left", 276}, {"ins", 277}, {"home", 278}, {"end", 279}, {"page_up", 280},
      {"page_down", 281}, {"F1", 282}, {"F2", 283}, {"F3", 284}, {"F4", 285}, {"F5", 286}, {"F6", 287},
      {"F7", 288}, {"F8", 289}, {"F9", 290}, {"F10", 291}, {"F11", 292}, {"F12", 293},
      // One character is its own byte, signed; anything else is no key.
      {"a", 97}, {"7", 55}, {"Z", 90}, {"\xE9", -23}, {"", 0}, {"f5", 0}, {"F13", 0}, {"Space", 0}, {"keypad", 0},
  };
  // Names match by exact case, so "f5" and "Space" find nothing in the table and are too long to
  // count as a single character. The byte 0xE9 is 233, which as a signed char is 233 - 256 = -23.
  for (const auto& [name, code] : cases) EXPECT_EQ(KeyNameToCode(name), code) << name;
}

TEST_F(Macros, ExecutePassesTheIntegersFirstThenTheTexts) {
  Macro macro;
  macro.function = "hit";
  macro.parameters = {{MacroParameter::kText, "a", 0}, {MacroParameter::kInteger, "", 7},
                      {MacroParameter::kText, "b", 0}, {MacroParameter::kInteger, "", -2}};
  // The parameters a, 7, b, -2 go out as 7, -2, a, b: order is kept within each kind, and integers
  // are passed as decimal text. A script function must expect this order, not that of the file.
  ExecuteMacro(macro);
  macro.parameters.clear();
  // Without parameters the call is still made, with an empty list.
  ExecuteMacro(macro);
  EXPECT_EQ(calls, (std::vector<Call>{{"hit", {"7", "-2", "a", "b"}}, {"hit", {}}}));
}

// No call can pass five arguments; the macro says so rather than fail in silence.
TEST_F(Macros, AMacroWithFiveParametersLogsAndCallsNothing) {
  Macro macro;
  macro.function = "five";
  // The loader keeps up to five parameters, so a macro like this one can come from a file.
  macro.parameters.assign(5, {MacroParameter::kInteger, "", 1});
  testing::internal::CaptureStderr();
  ExecuteMacro(macro);
  // Looks for the function's name alone, so the wording of the message may change but must still
  // tell which macro failed.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("five"), std::string::npos);
  EXPECT_TRUE(calls.empty());
}

// Key presses through the event pump, with the modifier state of the keyboard seam.
class MacroKeys : public Macros {
 protected:
  // The pump finds macros through this global pointer. It is cleared in TearDown because the table
  // dies with the fixture and the pointer would otherwise dangle.
  void SetUp() override { pMacroTable = &table_; }
  void TearDown() override { pMacroTable = nullptr; }

  // The functions that one press of the key runs under the modifiers.
  std::vector<std::string> Press(SDLKey key, int modifiers) {
    // Starts from an empty list so that the result holds this press alone, even when a test
    // presses several times.
    calls.clear();
    pump_.HandleEvent(testsupport::KeyEvent(key, 0, SDLMod(modifiers)), GetTicks());
    std::vector<std::string> functions;
    for (const Call& call : calls) functions.push_back(call.function);
    return functions;
  }
  // Adds entries as the loader would leave them. Macros of one key must stay in the order they
  // were added, since which of them runs depends on it.
  void Add(int32_t key, uint32_t modifiers, const std::string& function) {
    Macro macro;
    macro.key = key;
    macro.modifiers = modifiers;
    macro.function = function;
    table_.emplace(key, macro);
  }

  testsupport::FakeKeyboard keyboard_;
  SDLEvent pump_;
};

TEST_F(MacroKeys, AKeyWithOneMacroRunsItOnlyUnderItsExactModifiers) {
  // An exact match is needed: the right Control key does not stand in for the left, and an extra
  // Shift or Alt prevents the run.
  Add(SDLK_F5, KMOD_LCTRL, "ctrl_f5");
  using List = std::vector<std::string>;
  const struct {
    int modifiers;
    List run;
  } cases[] = {
      {KMOD_LCTRL, {"ctrl_f5"}},
      {KMOD_RCTRL, {}},
      {KMOD_NONE, {}},
      {KMOD_LCTRL | KMOD_LSHIFT, {}},
      {KMOD_LCTRL | KMOD_LALT, {}},
      // The lock keys are left out of the comparison.
      {KMOD_LCTRL | KMOD_NUM, {"ctrl_f5"}},
      {KMOD_LCTRL | KMOD_NUM | KMOD_CAPS, {"ctrl_f5"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Press(SDLK_F5, c.modifiers), c.run) << c.modifiers;
  EXPECT_EQ(Press(SDLK_F6, KMOD_LCTRL), List{});
}

TEST_F(MacroKeys, OfSeveralMacrosOfAKeyTheFirstOrElseEveryOneThatMatchesRuns) {
  Add(SDLK_a, KMOD_NONE, "first");
  Add(SDLK_a, KMOD_LSHIFT, "shift1");
  Add(SDLK_a, KMOD_LSHIFT, "shift2");
  Add(SDLK_a, KMOD_NONE, "same_as_first");
  Add(SDLK_a, KMOD_RALT, "alt");
  using List = std::vector<std::string>;
  // The first macro is tried alone: when it matches, the rest are not looked at, so
  // "same_as_first" stays silent.
  EXPECT_EQ(Press(SDLK_a, KMOD_NONE), List{"first"});
  // Here "first" does not match, so the others are all compared and both Shift macros run, in the
  // order they were added.
  EXPECT_EQ(Press(SDLK_a, KMOD_LSHIFT), (List{"shift1", "shift2"}));
  EXPECT_EQ(Press(SDLK_a, KMOD_RALT | KMOD_CAPS), List{"alt"});
  EXPECT_EQ(Press(SDLK_a, KMOD_RSHIFT), List{});
}

}  // namespace
