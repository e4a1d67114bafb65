/*
 * Runs the program against a scratch folder and checks what it draws and logs. SetUp fills the
 * folder, WriteConfig adds the settings, and Start launches the process and finds the window that
 * later clicks, keys and pictures use. Tests then alternate input with waiting, either for lines
 * in the standard error file or for changed pixels. The waits poll through Within, so a slow
 * machine costs time rather than a failure until the bound is reached.
 */
#include "ProgramOnScreen.h"

#include <X11/keysym.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "datawriter/DemoWorld.h"
#include "datawriter/TextureWriter.h"

using namespace std::chrono_literals;

// Only direct children of the root count, and the first match wins. A control at (20, 90) of size
// 80 x 20 in a form at (170, 170) gives (230, 270). Absent attributes stay 0.
ProgramOnScreen::Point ProgramOnScreen::FormControl(const std::string& form, const std::string& name, int left,
                                                    int top) {
  TiXmlDocument document(std::string(QUARN_SOURCE_DIR) + "/script/forms/" + form);
  EXPECT_TRUE(document.LoadFile()) << form;
  const TiXmlElement* root = document.RootElement();
  for (const TiXmlElement* control = root ? root->FirstChildElement("control") : nullptr; control;
       control = control->NextSiblingElement("control")) {
    const char* found = control->Attribute("name");
    if (!found || name != found) continue;
    int x = 0, y = 0, width = 0, height = 0;
    control->QueryIntAttribute("left", &x);
    control->QueryIntAttribute("top", &y);
    control->QueryIntAttribute("width", &width);
    control->QueryIntAttribute("height", &height);
    return {left + x + width / 2, top + y + height / 2};
  }
  ADD_FAILURE() << form << " has no control " << name;
  return {};
}

// Polls every 50 ms; the last call after the bound catches a condition that came true during the
// final sleep.
bool ProgramOnScreen::Within(std::chrono::seconds bound, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    usleep(50 * 1000);
  }
  return done();
}

void ProgramOnScreen::SetUp() {
  if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(x_.IsOpen());
  std::string error;
  ASSERT_TRUE(datawriter::DemoWorld::Write(dir_.Path(), error)) << error;
  ASSERT_TRUE(datawriter::WriteProgramTextures(dir_.Path(), error)) << error;
  namespace fs = std::filesystem;
  fs::copy(std::string(QUARN_SOURCE_DIR) + "/script", dir_.File("script"), fs::copy_options::recursive);
  fs::copy(std::string(QUARN_BINARY_DIR) + "/lang", dir_.File("lang"), fs::copy_options::recursive);
}

void ProgramOnScreen::WriteConfig(uint16_t port) {
  dir_.Write("xml/config.xml", "<CONFIG><NET><SERVER>127.0.0.1</SERVER><PORT>" + std::to_string(port) +
                                   "</PORT><LOGIN></LOGIN></NET><SOUND><MUSIC>0</MUSIC><SOUND>0</SOUND></SOUND></CONFIG>");
}

// Must run before anything that uses program_ or window_. An early exit also ends the wait, so a
// crash is reported at once with its log instead of after 60 seconds.
void ProgramOnScreen::Start() {
  program_ = std::make_unique<QuarnProcess>(dir_.Path(), std::vector<std::string>{});
  ASSERT_TRUE(Within(60s, [&] {
    return ((window_ = x_.FindWindowOf(program_->Pid())) && x_.IsShown(window_)) || program_->HasEnded();
  }));
  ASSERT_FALSE(program_->HasEnded()) << testing::PrintToString(program_->StandardErrorLines());
}

size_t ProgramOnScreen::Count(const std::string& line) const {
  const std::vector<std::string> lines = program_->StandardErrorLines();
  return size_t(std::count(lines.begin(), lines.end(), line));
}

// The count runs from the program's start, so waiting for a repeat of a line needs a higher
// `times`.
void ProgramOnScreen::WaitFor(const std::string& line, size_t times) {
  ASSERT_TRUE(Within(30s, [&] { return Count(line) >= times; }))
      << "no \"" << line << "\" in " << testing::PrintToString(program_->StandardErrorLines());
  // The screen that the line announces is drawn in the frame after it.
  usleep(300 * 1000);
}

XDisplay::Picture ProgramOnScreen::Picture() {
  XDisplay::Picture picture;
  EXPECT_TRUE(x_.Capture(window_, &picture));
  return picture;
}

// Right and bottom are exclusive. The three channel differences are summed: 16 in each gives 48
// and is ignored, one more counts.
int ProgramOnScreen::Changed(const XDisplay::Picture& before, const XDisplay::Picture& after, int left, int top,
                             int right, int bottom) {
  int changed = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint8_t* a = before.At(x, y);
      const uint8_t* b = after.At(x, y);
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 48) ++changed;
    }
  }
  return changed;
}

// `before` must be taken ahead of the input that causes the change. For a 300 x 140 box, more than
// 4200 pixels must differ.
void ProgramOnScreen::AwaitChange(const XDisplay::Picture& before, int left, int top, int right, int bottom) {
  // A tenth of the box: more than a cursor's blink or a text's line.
  const int enough = (right - left) * (bottom - top) / 10;
  ASSERT_TRUE(Within(30s, [&] { return Changed(before, Picture(), left, top, right, bottom) > enough; }))
      << "nothing new in (" << left << ", " << top << ") to (" << right << ", " << bottom << ")";
  // The frame being drawn may hold half of it.
  usleep(200 * 1000);
}

// Nothing is clicked first, so the account field must already have the focus.
void ProgramOnScreen::LogIn(const std::string& account, const std::string& password) {
  x_.Type(window_, account);
  x_.TypeKey(window_, XK_Tab);
  x_.Type(window_, password);
  x_.TypeKey(window_, XK_Return);
}

std::vector<std::string> ProgramOnScreen::Problems() const {
  // Matches a position after the script name, as in "quarn.csl(3:1) : ; expected ", but not the
  // plain line that names a loaded script.
  const std::regex scriptError(R"(\.csl\([^)]*\) : )");
  std::vector<std::string> problems;
  for (const std::string& line : program_->StandardErrorLines()) {
    if (line.find("Handler - Please Check your Scripts") != std::string::npos || std::regex_search(line, scriptError)) {
      problems.push_back(line);
    }
  }
  return problems;
}

void ProgramOnScreen::QuitThroughTheQuestion() {
  x_.TypeKey(window_, XK_Escape);
  // Gives the question time to appear, since the click below needs its button on screen.
  usleep(500 * 1000);
  Shoot("screens_quit_question");
  Click(FormControl("ask.xml", "yes", kAskLeft, kAskTop));
  ASSERT_TRUE(Within(30s, [&] { return program_->HasEnded(); })) << "the program did not end";
  EXPECT_EQ(program_->ExitStatus(), 0);
}
