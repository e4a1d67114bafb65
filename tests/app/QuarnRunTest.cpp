// The built program, run as a user runs it: in a folder with its xml/config.xml, on the test
// display, ended with Escape or by closing its window.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "QuarnProcess.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/TextureWriter.h"
#include "support/ScratchDir.h"
#include "support/XDisplay.h"

namespace {

const std::vector<std::string> kBanner = {
    "Quarn 0.8.5 - a 3D client for tile-based online role-playing games, by the Quarn developers",
    "This program is free software: you may pass it on and change it under the terms of its licence.",
    "It comes with ABSOLUTELY NO WARRANTY.",
};

// Repeats the action every 100 ms until the condition holds; a bound that only a hung program reaches.
bool Within(std::chrono::seconds bound, const std::function<bool()>& done, const std::function<void()>& action = {}) {
  auto end = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    if (action) action();
    usleep(100 * 1000);
  }
  return done();
}

// The lines the game object writes around the loading of the data files, in order: the
// Deinitializing that every start begins with, then Initializing.
const std::vector<std::string> kGameStart = {"SYS | Deinitializing Quarn....", "SYS | Initializing Quarn...."};

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The program runs in a folder that holds the demo world: without MULPATH the data files are
// read from the working folder, and xml/Maps.xml describes the demo map.
class QuarnRun : public testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_TRUE(x_.IsOpen()) << "cannot connect to the display " << getenv("DISPLAY");
    std::string error;
    ASSERT_TRUE(datawriter::DemoWorld::Write(dir_.Path(), error)) << error;
    ASSERT_TRUE(datawriter::WriteProgramTextures(dir_.Path(), error)) << error;
  }

  // Starts the program and waits for its window.
  Window Start(const std::vector<std::string>& arguments) {
    program_ = std::make_unique<QuarnProcess>(dir_.Path(), arguments);
    Window window = 0;
    Within(std::chrono::seconds(60), [&] { return ((window = x_.FindWindowOf(program_->Pid())) && x_.IsShown(window)) || program_->HasEnded(); });
    return window;
  }
  bool Ends(const std::function<void()>& action) {
    return Within(std::chrono::seconds(60), [&] { return program_->HasEnded(); }, action);
  }

  // The program's own scripts and forms, where the program looks for them by default.
  void WriteProgramScripts() {
    std::filesystem::copy(std::string(QUARN_SOURCE_DIR) + "/script", dir_.File("script"),
                          std::filesystem::copy_options::recursive);
  }
  // What the program wrote, after it has been started and ended with Escape, without the game's
  // own lines around its data files.
  std::vector<std::string> RunUntilEscape(const std::vector<std::string>& arguments) {
    Window window = Start(arguments);
    EXPECT_NE(window, 0u) << "no window";
    if (!window) return {};
    EXPECT_TRUE(Ends([&] { x_.PressKey(window, XK_Escape); })) << "Escape did not end the program";
    EXPECT_EQ(program_->ExitStatus(), 0);
    return WithoutGameLines(program_->StandardErrorLines());
  }
  // The demo world has no version patches, which the loading reports.
  static bool IsGameLine(const std::string& line) {
    return StartsWith(line, "SYS | ") || StartsWith(line, "    | -> ") ||
           line == "Could not load verdata file: verdata.mul";
  }
  static std::vector<std::string> WithoutGameLines(std::vector<std::string> lines) {
    lines.erase(std::remove_if(lines.begin(), lines.end(), IsGameLine), lines.end());
    return lines;
  }
  // The lines from the game's first one on.
  static std::vector<std::string> FromTheGameOn(const std::vector<std::string>& lines) {
    auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return StartsWith(line, "SYS | "); });
    return std::vector<std::string>(first, lines.end());
  }
  static std::vector<std::string> BannerAnd(const std::vector<std::string>& lines) {
    std::vector<std::string> all = kBanner;
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
  }

  testsupport::ScratchDir dir_;
  XDisplay x_;
  std::unique_ptr<QuarnProcess> program_;
};

TEST_F(QuarnRun, EscapeEndsItAfterTheWindowOfTheConfiguredSize) {
  dir_.Write("xml/config.xml",
             "<CONFIG><GFX><WIDTH>320</WIDTH><HEIGHT>240</HEIGHT></GFX>"
             "<FONTSET><FONT ID='1' FILE='/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf' NAME='Sans' SIZE='12' HUE='0'/>"
             "<FONT ID='2' FILE='missing.ttf' NAME='Missing' SIZE='12' HUE='0'/></FONTSET></CONFIG>");
  WriteProgramScripts();
  Window window = Start({});
  ASSERT_NE(window, 0u) << "no window";
  EXPECT_EQ(x_.Title(window), "Quarn");
  int width = 0, height = 0;
  ASSERT_TRUE(x_.Size(window, width, height));
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);

  ASSERT_TRUE(Ends([&] { x_.PressKey(window, XK_Escape); })) << "Escape did not end the program";
  EXPECT_EQ(program_->ExitStatus(), 0);
  std::vector<std::string> lines = program_->StandardErrorLines();
  const std::vector<std::string> own = WithoutGameLines(lines);
  ASSERT_EQ(own.size(), 7u) << testing::PrintToString(lines);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), kBanner);
  EXPECT_TRUE(StartsWith(lines[3], "TTF Load failed: ")) << lines[3];
  // The main script is loaded before the game starts, and its start function shows the login
  // screen, whose account field takes the Escape key and ends the program.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 8),
            (std::vector<std::string>{"CSL | initializing...", "script/quarn.csl", kGameStart[0], kGameStart[1]}));
  EXPECT_EQ(own[6], "CSL | screen: login");
  EXPECT_EQ(lines.back(), "SYS | Deinitializing Quarn....");  // shut-down
  EXPECT_FALSE(std::ifstream(dir_.File("debug.txt")).good());
}

TEST_F(QuarnRun, ClosingTheWindowEndsItWithTheDefaults) {
  Window window = Start({"-log", "-run"});  // no config file at all; "-run" without a function is ignored
  ASSERT_NE(window, 0u) << "no window";
  ASSERT_TRUE(Ends([&] { x_.Close(window); })) << "closing the window did not end the program";
  EXPECT_EQ(program_->ExitStatus(), 0);
  std::vector<std::string> expected = kBanner;
  expected.push_back("Unable to load configuration file - Using defaults ");  // written before -log is read
  EXPECT_EQ(program_->StandardErrorLines(), expected);
  std::ifstream log(dir_.File("debug.txt"));
  std::vector<std::string> logged;
  for (std::string line; std::getline(log, line);) logged.push_back(line);
  std::vector<std::string> game = FromTheGameOn(logged);
  ASSERT_GE(game.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(game.begin(), game.begin() + 2), kGameStart);
}

// A data file that must be there ends start-up inside the game's initialisation: what was
// loaded is freed again, and the error is the last line.
TEST_F(QuarnRun, MissingArtFileEndsStartUpWithItsErrorAndStatus1) {
  std::filesystem::remove(dir_.File("art.mul"));
  Start({});
  ASSERT_TRUE(Ends([] {})) << "the program did not end";
  EXPECT_EQ(program_->ExitStatus(), 1);
  std::vector<std::string> lines = FromTheGameOn(program_->StandardErrorLines());
  std::vector<std::string> expected = kGameStart;
  for (const char* step : {"    | -> mapinfo : ", "    | -> map : ", "    | -> ground textures : "}) {
    expected.push_back(step);
  }
  expected.push_back("SYS | Deinitializing Quarn....");
  expected.push_back("an exception occured: Could not load art file: art.mul(");
  ASSERT_EQ(lines.size(), expected.size()) << testing::PrintToString(lines);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(StartsWith(lines[i], expected[i])) << lines[i];
}

// The static models are read from the working folder's data/models.qxm.
TEST_F(QuarnRun, MissingModelFileEndsStartUpWithItsErrorAndStatus1) {
  std::filesystem::remove(dir_.File("data/models.qxm"));
  Start({});
  ASSERT_TRUE(Ends([] {})) << "the program did not end";
  EXPECT_EQ(program_->ExitStatus(), 1);
  std::vector<std::string> lines = FromTheGameOn(program_->StandardErrorLines());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_TRUE(StartsWith(lines[lines.size() - 3], "    | -> tiledata buffer : ")) << testing::PrintToString(lines);
  EXPECT_EQ(lines[lines.size() - 2], "SYS | Deinitializing Quarn....");
  EXPECT_TRUE(StartsWith(lines.back(), "an exception occured: model file not found: ./data/models.qxm("))
      << lines.back();
}

TEST_F(QuarnRun, AScriptErrorInTheStartFunctionIsLoggedAndTheProgramRunsOn) {
  dir_.Write("xml/config.xml", "<CONFIG><QUARN><SCRIPTS_PATH>shard</SCRIPTS_PATH></QUARN></CONFIG>");
  dir_.Write("script/shard/quarn.csl",
             "var main() { }\n"
             "var begin() { var text = {\"begin ran\", \"50% done\"}; throw text; }\n");
  EXPECT_EQ(RunUntilEscape({"-run", "begin"}),
            BannerAnd({"CSL | initializing...", "script/shard/quarn.csl", "begin ran", "50% done"}));
  // The script is loaded before the game starts, and the start function runs once it has.
  std::vector<std::string> lines = program_->StandardErrorLines();
  auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  EXPECT_LT(at("script/shard/quarn.csl"), at(kGameStart[1]));
  ASSERT_GT(at("begin ran"), at(kGameStart[1]));
  EXPECT_TRUE(StartsWith(lines[at("begin ran") - 1], "    | -> ")) << testing::PrintToString(lines);
}

TEST_F(QuarnRun, AMainScriptThatDoesNotCompileSwitchesTheScriptsOff) {
  dir_.Write("script/quarn.csl", "var main() {\n  return 1\n}\n");
  EXPECT_EQ(RunUntilEscape({}),
            BannerAnd({"Unable to load configuration file - Using defaults ", "CSL | initializing...",
                       "script/quarn.csl", "quarn.csl(3:1) : ; expected ",
                       "CSL | scripts are switched off for the rest of the run"}));
}

// Nor the static models, which it can do without; a form file that is not there is logged, and
// the program runs on.
TEST_F(QuarnRun, TheFormTestModeLoadsNoMainScript) {
  dir_.Write("script/quarn.csl", "var main() { throw \"main ran\"; }\n");
  std::filesystem::remove(dir_.File("data/models.qxm"));
  EXPECT_EQ(RunUntilEscape({"-gui", "form.xml"}),
            BannerAnd({"Unable to load configuration file - Using defaults ", "CSL | initializing...",
                       "Error: loading in form.xml"}));
}

// The form-test mode: the form and its script are all there is. A click puts the keys into its
// edit field, whose script function reports what was typed when Enter comes.
TEST_F(QuarnRun, TheFormTestModeShowsTheFormAndRunsItsScript) {
  dir_.Write("form.xml",
             "<form><control class='picture'><gump>0x3C</gump></control>"
             "<control class='edit' name='name' left='20' top='20' width='100' height='20'>"
             "<event onkeypressed='entered' onmousedown='pressed'/></control></form>");
  // A script error is the one thing a script can write to the log.
  dir_.Write("form.csl",
             "var pressed(const id) { throw \"pressed \" | id; }\n"
             "var entered(const id, const key) {\n"
             "  if (key == 13) throw \"typed \" | input_gettext(id);\n"
             "  if (key == 27) throw \"escape\";\n"
             "}\n");
  Window window = Start({"-gui", "form.xml"});
  ASSERT_NE(window, 0u) << "no window";
  auto has = [&](const std::string& line) {
    std::vector<std::string> lines = program_->StandardErrorLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // The field has the focus once the frame that saw the click has pumped its messages.
  x_.Click(window, 30, 30);
  ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return has("pressed 2"); }))
      << testing::PrintToString(program_->StandardErrorLines());
  for (KeySym key : {XK_h, XK_i, XK_Return}) x_.TypeKey(window, key);
  ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return has("typed hi"); }))
      << testing::PrintToString(program_->StandardErrorLines());
  // Escape is the field's key too, so it does not end the program.
  x_.TypeKey(window, XK_Escape);
  ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return has("escape"); }));
  EXPECT_FALSE(program_->HasEnded());
  ASSERT_TRUE(Ends([&] { x_.Close(window); })) << "closing the window did not end the program";
  EXPECT_EQ(program_->ExitStatus(), 0);
  EXPECT_EQ(WithoutGameLines(program_->StandardErrorLines()),
            BannerAnd({"Unable to load configuration file - Using defaults ", "CSL | initializing...", "form.csl",
                       "pressed 2", "typed hi", "escape"}));
}

// The demo world's music 8 starts with the program; with MP3 0 as MIDI, whose path is logged.
TEST_F(QuarnRun, MusicEightStartsBeforeTheScripts) {
  dir_.Write("xml/config.xml", "<CONFIG><SOUND><MP3>0</MP3></SOUND></CONFIG>");
  dir_.Write("script/quarn.csl", "var main() { }\n");
  EXPECT_EQ(RunUntilEscape({}), BannerAnd({"music/demo.mid", "CSL | initializing...", "script/quarn.csl"}));
}

// Key presses through the X server: the macro of left Ctrl+F5 runs on that chord alone, also
// with Num Lock on.
TEST_F(QuarnRun, AKeyMacroRunsOnItsChordOfRealKeysOnly) {
  dir_.Write("xml/Macros.xml",
             "<MACROS>"
             "<MACRO><KEY>F5</KEY><LEFT_CONTROL>1</LEFT_CONTROL><SCRIPT_FUNCTION>hit</SCRIPT_FUNCTION>"
             "<PARAMETER TYPE='string'>ctrl-F5</PARAMETER></MACRO>"
             "<MACRO><KEY>F6</KEY><SCRIPT_FUNCTION>hit</SCRIPT_FUNCTION>"
             "<PARAMETER TYPE='string'>F6</PARAMETER></MACRO>"
             "</MACROS>");
  // A script error is the one thing a script can write to the log.
  dir_.Write("script/quarn.csl", "var main() { }\nvar hit(const which) { throw \"macro \" + which; }\n");
  Window window = Start({});
  ASSERT_NE(window, 0u) << "no window";
  auto count = [&](const std::string& line) {
    std::vector<std::string> lines = program_->StandardErrorLines();
    return std::count(lines.begin(), lines.end(), line);
  };
  // F6 marks the point where the chords before it have been handled.
  x_.Chord(window, {XK_Control_R}, XK_F5);
  x_.Chord(window, {}, XK_F5);
  x_.Chord(window, {XK_Control_L, XK_Shift_L}, XK_F5);
  x_.Chord(window, {}, XK_F6);
  ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return count("macro F6") == 1; }))
      << testing::PrintToString(program_->StandardErrorLines());
  EXPECT_EQ(count("macro ctrl-F5"), 0);

  x_.Chord(window, {XK_Control_L}, XK_F5);
  ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return count("macro ctrl-F5") == 1; }))
      << testing::PrintToString(program_->StandardErrorLines());
  x_.Chord(window, {}, XK_Num_Lock);
  x_.Chord(window, {XK_Control_L}, XK_F5);
  ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return count("macro ctrl-F5") == 2; }))
      << testing::PrintToString(program_->StandardErrorLines());

  ASSERT_TRUE(Ends([&] { x_.PressKey(window, XK_Escape); }));
  EXPECT_EQ(program_->ExitStatus(), 0);
}

}  // namespace

namespace {

TEST_F(QuarnRun, AScriptThatQuitsEndsTheProgram) {
  dir_.Write("script/quarn.csl", "var main() { }\nvar leave() { log(\"quit answers \" | quarn_quit()); }\n");
  program_ = std::make_unique<QuarnProcess>(dir_.Path(), std::vector<std::string>{"-run", "leave"});
  ASSERT_TRUE(Ends({})) << "quarn_quit did not end the program";
  EXPECT_EQ(program_->ExitStatus(), 0);
  const std::vector<std::string> lines = program_->StandardErrorLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CSL | quit answers -1"), lines.end()) << testing::PrintToString(lines);
}

}  // namespace
