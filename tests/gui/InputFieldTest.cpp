// Input fields as a user types into them: the key table, characters of two bytes, the masked
// password, scrolling, real keys from the X display, and Enter handlers that delete the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "SDLEvent.h"
#include "TextTestSupport.h"
#include "gui/Container.h"
#include "gui/GUIHandler.h"
#include "gui/InputField.h"
#include "platform/LeadByte.h"
#include "support/FakeInput.h"
#include "support/XDisplay.h"

namespace {

using guitest::Frame;
using guitest::TestFonts;

// Bytes from 0x81 on start a character of two bytes, as in a double-byte code page.
class FakeLeadBytes {
 public:
  // The lead byte test is a global, so the old one is kept and put back by the destructor;
  // otherwise later tests would pair bytes too.
  FakeLeadBytes() : saved_(Platform::pLeadByteTest) {
    Platform::pLeadByteTest = [](uint8_t byte) { return byte >= 0x81; };
  }
  ~FakeLeadBytes() { Platform::pLeadByteTest = saved_; }

 private:
  Platform::LeadByteTest saved_;
};

// RecordKey is a free function with no fixture to reach, so the keys it saw and the action it runs
// live at namespace scope and have to be cleared between tests.
std::vector<int32_t> keysSeen;
std::function<void(GUI::InputField*)> onKeyAction;

// The key is recorded before the action runs, and the field is not touched afterwards, because the
// action may have deleted it.
int RecordKey(GUI::InputField* field, int32_t key) {
  keysSeen.push_back(key);
  if (onKeyAction) onKeyAction(field);
  return 0;
}

class InputFieldTest : public guitest::GuiTest {
 protected:
  void SetUp() override {
    guitest::GuiTest::SetUp();
    keysSeen.clear();
    onKeyAction = nullptr;
  }
  void TearDown() override {
    onKeyAction = nullptr;
    guitest::GuiTest::TearDown();
  }

  // With a window, the field gets the focus inside that window only; the caller must have focused
  // the window in the root, or no key gets this far. The caret starts behind the text.
  GUI::InputField* AddField(const std::string& text, int32_t width = 200, GUI::Container* window = nullptr) {
    auto* field = new GUI::InputField(10, 10, width, 16, text.c_str(), 0, TestFonts::kUniform, 0);
    field->onKey = RecordKey;
    if (window) {
      EXPECT_TRUE(window->AddControl(field));
      window->SetFocus(field->GetId());
    } else {
      pGUIHandler.AddControl(field);
      pGUIHandler.SetFocus(field->GetId());
    }
    return field;
  }
  // Sends the key through the root as a focused control would get it, and returns 1 if it was
  // taken, 0 if not.
  int Key(int32_t code) {
    const gui_message message{gui_message::kKey, code};
    return pGUIHandler.HandleMessage(&message);
  }

  // Destroyed only after TearDown has emptied the root, so the fonts outlive the controls that use
  // them.
  TestFonts fonts_;
};

// The caret counts bytes, not characters: in the four bytes of the wide text, two steps left go
// from 4 to 3 and then to 1, past both bytes of the pair.
TEST_F(InputFieldTest, TheKeysEditAndMoveAndNeverSplitACharacterOfTwoBytes) {
  FakeLeadBytes leads;
  struct Case {
    const char* what;
    std::string text;
    std::vector<int32_t> keys;
    std::string result;
    int32_t caret;
  };
  const int32_t bs = SDLK_BACKSPACE, del = SDLK_DELETE, left = SDLK_LEFT, right = SDLK_RIGHT, home = SDLK_HOME,
                end = SDLK_END;
  // The literal is split because a hex escape would swallow the A and b as further digits. The
  // trail byte A is below 0x81, so it can be known as one only from the byte before it.
  const std::string wide = "a\x81" "Ab";  // a, one character of two bytes, b
  // In a run of 0x81 bytes the pairs can be told only by counting from the start: bytes 0 and 1,
  // then 2 and 3, so left goes from 4 to 2 to 0. A lead byte with nothing after it is deleted as a
  // single byte.
  const std::vector<Case> cases = {
      {"typing", "", {'a', 'b'}, "ab", 2},
      {"typing after home", "ab", {home, 'x'}, "xab", 1},
      {"backspace at the start", "ab", {home, bs}, "ab", 0},
      {"delete at the end", "ab", {del}, "ab", 2},
      {"left, then delete", "ab", {left, del}, "a", 1},
      {"right at the end", "ab", {right}, "ab", 2},
      {"left over a wide character", wide, {left, left}, wide, 1},
      {"right over a wide character", wide, {home, right, right}, wide, 3},
      {"backspace over a wide character", wide, {left, bs}, "ab", 1},
      {"delete of a wide character", wide, {home, right, del}, "ab", 1},
      {"delete of a lead byte at the very end", "ab\x81", {left, del}, "ab", 2},
      {"trail bytes that look like lead bytes", "\x81\x81\x81\x81", {left}, "\x81\x81\x81\x81", 2},
      {"two of them", "\x81\x81\x81\x81", {left, left}, "\x81\x81\x81\x81", 0},
      {"end", "abc", {home, end}, "abc", 3},
  };
  for (const Case& c : cases) {
    pGUIHandler.Reset();
    GUI::InputField* field = AddField(c.text);
    // Editing keys count as taken even when they change nothing, such as delete at the end.
    for (int32_t key : c.keys) EXPECT_EQ(Key(key), 1) << c.what << " " << key;
    EXPECT_EQ(field->GetText(), c.result) << c.what;
    EXPECT_EQ(field->GetCaret(), c.caret) << c.what;
    // Glyphs are 10 pixels wide, one per byte, and the caret sits on the last pixel before its
    // position: caret 2 is at x + 19, caret 0 at x itself.
    EXPECT_EQ(field->GetCaretX(), field->x + (c.caret ? 10 * c.caret - 1 : 0)) << c.what;
  }
  EXPECT_TRUE(keysSeen.empty());
}

TEST_F(InputFieldTest, OtherKeysGoToTheKeyCallbackAndAreTakenOnlyWithOne) {
  GUI::InputField* field = AddField("ab");
  // RecordKey returns 0, yet the keys are taken: having a callback decides it, not the callback's
  // result.
  for (int32_t key : {13, 27, 9, int32_t(SDLK_UP), int32_t(SDLK_F1), 0xE9}) EXPECT_EQ(Key(key), 1) << key;
  EXPECT_EQ(keysSeen, (std::vector<int32_t>{13, 27, 9, SDLK_UP, SDLK_F1, 0xE9}));
  EXPECT_EQ(field->GetText(), "ab");
  // With cursor keys ignored, left goes to the callback and the caret stays at 2.
  field->SetIgnoreCursorKeys(true);
  EXPECT_EQ(Key(SDLK_LEFT), 1);
  EXPECT_EQ(field->GetCaret(), 2);
  EXPECT_EQ(keysSeen.back(), SDLK_LEFT);
  field->onKey = nullptr;
  EXPECT_EQ(Key(13), 0);  // so that an Escape reaches the quit test
  // Not focused, it takes no key at all.
  pGUIHandler.ReleaseFocus(field->GetId());
  EXPECT_EQ(Key('c'), 0);
  EXPECT_EQ(field->GetText(), "ab");
}

// The caret stood at 6, behind the old text, and must be pulled back to 2. Null counts as an empty
// text.
TEST_F(InputFieldTest, AShorterTextKeepsTheCaretInsideIt) {
  GUI::InputField* field = AddField("abcdef");
  field->SetText("ab", false);
  EXPECT_EQ(field->GetCaret(), 2);
  EXPECT_EQ(field->GetCaretX(), 10 + 19);
  field->SetText(nullptr, false);
  EXPECT_EQ(field->GetCaret(), 0);
  EXPECT_EQ(field->GetText(), "");
}

// The handler runs while the key is still being passed down, so neither the field nor the
// containers above it may use the field once the callback returns.
TEST_F(InputFieldTest, AnEnterHandlerMayDeleteTheFieldAndEverythingElse) {
  struct Case {
    const char* what;
    bool inWindow;
    std::function<void(GUI::InputField*)> action;
  };
  for (const Case& c : {Case{"every control", false, [](GUI::InputField*) { pGUIHandler.DeleteControls(); }},
                        Case{"the field's window", true,
                             [](GUI::InputField* field) { field->GetParent()->Clear(); }}}) {
    pGUIHandler.Reset();
    GUI::Container* window = nullptr;
    if (c.inWindow) {
      window = new GUI::Container();
      window->width = window->height = 300;
      pGUIHandler.AddControl(window);
      // Keys follow the focus from the root down, so the window needs it as well as the field.
      pGUIHandler.SetFocus(window->GetId());
    }
    AddField("name", 200, window);
    onKeyAction = c.action;
    // Through the event pump, as the Enter key comes.
    testsupport::FakeKeyboard keyboard;
    SDLEvent pump;
    pump.HandleEvent(testsupport::KeyEvent(SDLK_RETURN, 13), 0);
    EXPECT_EQ(keysSeen.back(), 13) << c.what;
    // Checks the containers, since the field's own pointer is no longer valid; clearing the window
    // leaves the window itself alive.
    EXPECT_TRUE(c.inWindow ? window->Children().empty() : pGUIHandler.Controls().empty()) << c.what;
  }
}

class InputFieldDrawTest : public guitest::WidgetDrawTest {
 protected:
  GUI::InputField* AddField(const std::string& text, int32_t width, int font, uint8_t password = 0) {
    auto* field = new GUI::InputField(100, 100, width, 16, text.c_str(), 0, uint16_t(font), password);
    pGUIHandler.AddControl(field);
    pGUIHandler.SetFocus(field->GetId());
    return field;
  }

  TestFonts fonts_;
};

// Four bytes give four masks of 10 pixels, filling x 100 to 139. They are white, so a red, green
// or blue glyph showing through would fail.
TEST_F(InputFieldDrawTest, APasswordShowsOneCharacterPerByte) {
  // Four bytes, of which the last two make one character; a, b and c are coloured glyphs.
  GUI::InputField* field = AddField("ab\xC3\xA9", 200, TestFonts::kColoured, '*');
  pGUIHandler.ReleaseFocus(field->GetId());  // no caret
  DrawFrame();
  Frame frame;
  EXPECT_EQ(frame.At(100, 108), (std::vector<int>{248, 248, 248}));
  EXPECT_EQ(frame.At(139, 108), (std::vector<int>{248, 248, 248}));
  EXPECT_TRUE(frame.InkOnlyIn(100, 101, 140, 117, {0, 0, 0}));
  EXPECT_EQ(field->GetCaretX(), 100 + 39);
  EXPECT_EQ(field->GetText(), "ab\xC3\xA9");
}

// The text is 80 wide and its caret at 79, so a scroll of 30 brings the caret to 49, the last
// pixel of the 50 wide field, and hides the first three glyphs.
TEST_F(InputFieldDrawTest, AWideTextScrollsWithTheCaretAndStaysInsideTheField) {
  // Eight glyphs of 10 pixels in a field of 50: red a, green b, blue c, repeated.
  GUI::InputField* field = AddField("abcabcab", 50, TestFonts::kColoured);
  EXPECT_EQ(field->GetScroll(), 30);
  EXPECT_EQ(field->GetCaretX(), 149);
  DrawFrame();
  Frame frame;
  const std::vector<int> red = {248, 0, 0}, green = {0, 248, 0};
  EXPECT_EQ(frame.At(101, 108), red);     // the fourth glyph, an a, is the first shown
  EXPECT_EQ(frame.At(145, 108), green);   // the last, a b
  // Green has no blue in it, so a blue value above 100 can come only from the caret.
  EXPECT_GT(frame.At(149, 110)[2], 100);  // the caret, white at half over the green
  EXPECT_TRUE(frame.InkOnlyIn(100, 101, 151, 117, {0, 0, 0}));

  const gui_message home{gui_message::kKey, SDLK_HOME};
  pGUIHandler.HandleMessage(&home);
  EXPECT_EQ(field->GetScroll(), 0);
  EXPECT_EQ(field->GetCaretX(), 100);
  DrawFrame();
  Frame start;
  EXPECT_EQ(start.At(105, 108), red);
  EXPECT_EQ(start.At(115, 108), green);
  EXPECT_TRUE(start.InkOnlyIn(100, 101, 151, 117, {0, 0, 0}));
}

TEST_F(InputFieldDrawTest, KeysTypedOnTheDisplayReachAFocusedField) {
  XDisplay display;
  ASSERT_TRUE(display.IsOpen());
  const Window window = display.FindWindowOf(getpid());
  ASSERT_NE(window, 0u);
  GUI::InputField* field = AddField("", 200, TestFonts::kUniform);
  field->onKey = RecordKey;
  // This fixture does not clear the list, and the second wait below ends as soon as it holds a
  // key.
  keysSeen.clear();
  testsupport::FakeKeyboard keyboard;
  SDLEvent pump;
  // The keys travel through the X server; the pump waits for them, within a bound.
  auto pumpUntil = [&pump](const std::function<bool()>& done) {
    // When the time runs out the loop just ends, and the expectations after it report what is
    // missing instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      pump.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  for (KeySym key : {XK_a, XK_b, XK_Home, XK_x}) display.TypeKey(window, key);
  pumpUntil([field] { return field->GetText() == "xab" && field->GetCaret() == 1; });
  EXPECT_EQ(field->GetText(), "xab");
  EXPECT_EQ(field->GetCaret(), 1);
  // Backspace at the start and delete at the end change nothing, so the text stays as it was.
  // Return comes last: once it is recorded, the keys before it have been handled too.
  for (KeySym key : {XK_Home, XK_BackSpace, XK_End, XK_Delete, XK_Return}) display.TypeKey(window, key);
  pumpUntil([] { return !keysSeen.empty(); });
  EXPECT_EQ(keysSeen, (std::vector<int32_t>{13}));
  EXPECT_EQ(field->GetText(), "xab");
  EXPECT_EQ(field->GetCaret(), 3);
}

}  // namespace
