// Buttons as a user works them: presses, motion and releases through the event pump, clicks
// reaching their callbacks through the root's pump, check boxes and radio groups, and the gump
// each state shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "SDLEvent.h"
#include "TextTestSupport.h"
#include "Ticks.h"
#include "datawriter/GumpWriter.h"
#include "gui/Button.h"
#include "gui/Container.h"
#include "gui/InputField.h"
#include "gui/Label.h"
#include "loaders/ImageFiles.h"
#include "support/FakeClock.h"
#include "support/FakeInput.h"

namespace {

// Log shared by the recording callbacks, which are free functions and have no fixture to write to.
// SetUp empties it, because a file-level variable would otherwise carry entries from one test into
// the next.
std::vector<std::string> calls;

// Writes "click " and the control's id, so an expected list shows which control was called as well
// as how often. The first control added to a fresh root has id 1, hence "click 1" below.
int RecordClick(GUI::Control* control) {
  calls.push_back("click " + std::to_string(control->GetId()));
  return 0;
}

int RecordKey(GUI::InputField* field, int32_t key) {
  calls.push_back("key " + std::to_string(field->GetId()) + " " + std::to_string(key));
  return 0;
}

// Input goes in through the program's event pump, and the root's pump runs after each event as
// the game step would run it.
class ButtonTest : public guitest::GuiTest {
 protected:
  void SetUp() override {
    guitest::GuiTest::SetUp();
    calls.clear();
  }

  // The button is 20 x 20 and is handed over to its owner, so no test deletes it. With a window
  // the position is relative to that window and the id comes from the window; without one, both
  // come from the root.
  GUI::Button* AddButton(int32_t x, int32_t y, GUI::Container* window = nullptr) {
    auto* button = new GUI::Button(x, y, 20, 20);
    button->onClick = RecordClick;
    if (window) {
      EXPECT_TRUE(window->AddControl(button));
    } else {
      pGUIHandler.AddControl(button);
    }
    return button;
  }

  void Press(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    Send(testsupport::ButtonEvent(SDL_MOUSEBUTTONDOWN, button, x, y));
  }
  void Release(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    Send(testsupport::ButtonEvent(SDL_MOUSEBUTTONUP, button, x, y));
  }
  // The held state travels in the motion event itself as a button mask, so a test can report a
  // lost release: send a motion with mask 0 after a press.
  void Move(int x, int y, bool held) { Send(testsupport::MotionEvent(x, y, held ? SDL_BUTTON(SDL_BUTTON_LEFT) : 0)); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  // Two steps in a fixed order: the event pump turns the SDL event into calls on the controls,
  // then the root's pump delivers what they queued. An ordinary click callback runs in the second
  // step, so a test that must look between the two calls HandleEvent itself.
  void Send(const SDL_Event& event) {
    pump_.HandleEvent(event, GetTicks());
    pGUIHandler.ProcessMessages();
  }

  testsupport::FakeClock clock_;
  testsupport::FakeKeyboard keyboard_;
  SDLEvent pump_;
};

TEST_F(ButtonTest, AReleaseClicksOnlyOverTheButtonThatWasPressed) {
  struct Step {
    char kind;  // p press, r release, m motion without a button, d motion with one held
    int x, y;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    size_t clicks;
  };
  // The button covers 10 to 29 on both axes, so 15 is inside, 60 and 80 are outside, and 30 is the
  // first point past the edge. Moving out while held keeps the press alive, but a motion without a
  // button drops it. A held motion onto the button counts as a press too, so the drag from 80 to
  // 15 ends in a click.
  const std::vector<Case> cases = {
      {"press and release inside", {{'p', 15, 15}, {'r', 15, 15}}, 1},
      {"press, out, release outside", {{'p', 15, 15}, {'d', 60, 60}, {'r', 60, 60}}, 0},
      {"press, out and back held, release inside", {{'p', 15, 15}, {'d', 60, 60}, {'d', 15, 15}, {'r', 15, 15}}, 1},
      {"press, out and back without a button", {{'p', 15, 15}, {'d', 60, 60}, {'m', 15, 15}, {'r', 15, 15}}, 0},
      {"dragged onto it and released", {{'p', 80, 80}, {'d', 15, 15}, {'r', 15, 15}}, 1},
      {"only hovered and released", {{'m', 15, 15}, {'r', 15, 15}}, 0},
      {"release on the edge past its size", {{'p', 15, 15}, {'r', 30, 15}}, 0},
  };
  for (const Case& c : cases) {
    // A fresh root for every case: the old button would lie at the same place and react as well.
    // Ids start over too, which is why the button added after the loop is again number 1.
    pGUIHandler.Reset();
    calls.clear();
    AddButton(10, 10);
    for (const Step& step : c.steps) {
      if (step.kind == 'p') Press(step.x, step.y);
      if (step.kind == 'r') Release(step.x, step.y);
      if (step.kind == 'm' || step.kind == 'd') Move(step.x, step.y, step.kind == 'd');
    }
    EXPECT_EQ(calls.size(), c.clicks) << c.what;
  }
  // Any button presses it, and the press takes the focus.
  pGUIHandler.Reset();
  calls.clear();
  GUI::Button* button = AddButton(10, 10);
  Press(15, 15, SDL_BUTTON_RIGHT);
  EXPECT_TRUE(button->IsFocused());
  Release(15, 15, SDL_BUTTON_RIGHT);
  EXPECT_EQ(calls, (std::vector<std::string>{"click 1"}));
}

// A direct button calls onClick while the release is being handled instead of queueing a click
// event for the root. The click message is separate from the callback and is queued on the button
// in either mode.
TEST_F(ButtonTest, ADirectButtonCallsAtOnceAndAClickMessageGoesWithEveryClick) {
  GUI::Button* button = AddButton(10, 10);
  button->direct = true;
  button->SetClickMessage({gui_message::kItemClick, 77, 1});
  // Empties the queue first, so that the final Drain shows nothing from the setup.
  button->Messages().Clear();
  Press(15, 15);
  // Release() would run the root's pump as well, and this test has to see the callback and the
  // queue before that happens.
  pump_.HandleEvent(testsupport::ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 15), GetTicks());
  EXPECT_EQ(calls, (std::vector<std::string>{"click 1"}));  // before any pump
  // Exactly one message: the click message. No click event stands beside it, so the root will not
  // call onClick a second time.
  EXPECT_EQ(guitest::Drain(*button), (std::vector<gui_message>{{gui_message::kItemClick, 77, 1}}));
}

TEST_F(ButtonTest, CheckBoxesToggleAndARadioGroupKeepsOneChecked) {
  GUI::Button* box = AddButton(10, 10);
  box->SetType("checkbox");
  std::vector<bool> states;
  for (int i = 0; i < 3; ++i) {
    // Starts unchecked, so three clicks give true, false, true.
    Click(15, 15);
    states.push_back(box->IsChecked());
  }
  EXPECT_EQ(states, (std::vector<bool>{true, false, true}));

  // Three radios of group 1 at the top level, one of group 2, and one of group 1 in a window.
  std::vector<GUI::Button*> radios;
  // The radios lie at x = 100, 130, 160 and 190 with gaps of 10, so a click at 105 meets radios[0]
  // and one at 135 meets radios[1]. The last one gets group 2.
  for (int i = 0; i < 4; ++i) {
    GUI::Button* radio = AddButton(100 + 30 * i, 10);
    radio->SetType("radio");
    radio->group = i < 3 ? 1 : 2;
    radio->radioIndex = i;
    radios.push_back(radio);
  }
  // Checked beforehand, as is the radio in the window, so that the later clicks would show it if
  // unchecking reached beyond the group or the siblings.
  radios[3]->SetChecked(true);
  auto* window = new GUI::Container();
  window->x = 300;
  window->width = window->height = 100;
  pGUIHandler.AddControl(window);
  GUI::Button* inside = AddButton(0, 0, window);
  inside->SetType("radio");
  inside->group = 1;
  inside->SetChecked(true);

  // The radio in the window has the same group number and is checked, yet it is not found: the
  // search covers the siblings under one parent.
  EXPECT_EQ(radios[0]->GetCheckedInGroup(), nullptr);
  Click(105, 15);
  Click(135, 15);
  Click(135, 15);  // a checked radio stays checked
  EXPECT_FALSE(radios[0]->IsChecked());
  EXPECT_TRUE(radios[1]->IsChecked());
  EXPECT_EQ(radios[0]->GetCheckedInGroup(), radios[1]);
  EXPECT_TRUE(radios[3]->IsChecked());  // another group
  EXPECT_TRUE(inside->IsChecked());     // other siblings
  // Checking from code clears the rest of the group just as a click does.
  radios[2]->SetChecked(true);
  EXPECT_FALSE(radios[1]->IsChecked());
  // Picks by radioIndex within the caller's group, so any member can be asked; here index 0
  // happens to be the caller itself.
  radios[0]->SelectRadioIndex(0);
  EXPECT_EQ(radios[0]->GetCheckedInGroup(), radios[0]);
  EXPECT_FALSE(radios[2]->IsChecked());
  // The word must be exact.
  radios[0]->SetType("Checkbox");
  // The capital letter matches no type word, and the button keeps the type it had.
  EXPECT_EQ(radios[0]->GetKind(), GUI::Button::kRadio);
}

TEST_F(ButtonTest, TheRootCallsClickAndKeyCallbacksOnlyForTheirTypes) {
  GUI::Button* button = AddButton(10, 10);
  auto* field = new GUI::InputField(100, 10, 50, 16, "", 0, 0, 0);
  field->onKey = RecordKey;
  pGUIHandler.AddControl(field);
  auto* label = new GUI::Label("x", 0, 100, 0, 0);
  // Set to the same recorder on purpose: if the root answered the label's click event with this
  // callback, an extra "click 3" would appear in the list.
  label->onMouseUp = RecordClick;
  pGUIHandler.AddControl(label);
  auto* window = new GUI::Container();
  pGUIHandler.AddControl(window);
  GUI::Button* child = AddButton(0, 0, window);
  // Six events, three calls. The field and the label get a click event and the button gets a key
  // event, and all three are dropped because the callback does not belong to the control's type.
  // The last event names the window as parent, which is how the root finds a nested child.
  for (const gui_message& event : std::vector<gui_message>{
           {gui_message::kControlEvent, gui_message::kClick, button->GetId(), 0},
           {gui_message::kControlEvent, gui_message::kClick, field->GetId(), 0},
           {gui_message::kControlEvent, gui_message::kClick, label->GetId(), 0},
           {gui_message::kControlEvent, gui_message::kInputKey, field->GetId(), 0, 13},
           {gui_message::kControlEvent, gui_message::kInputKey, button->GetId(), 0, 13},
           {gui_message::kControlEvent, gui_message::kClick, child->GetId(), window->GetId()},
       }) {
    pGUIHandler.PostMessage(&event);
    pGUIHandler.ProcessMessages();
  }
  // The ids follow the order of adding: button 1, field 2, label 3, window 4. The 13 is the key
  // carried in the event's last value.
  EXPECT_EQ(calls, (std::vector<std::string>{"click 1", "key 2 13", "click " + std::to_string(child->GetId())}));
}

TEST_F(ButtonTest, AButtonWithoutASizeTakesItsGumpsAtItsFirstDraw) {
  QUARN_REQUIRE_PROGRAM_WINDOW(window);
  ImageFiles files;
  files.gumps.SetCount(20);
  // The last argument packs the size, width in the upper 16 bits and height in the lower, and has
  // to agree with the encoded image.
  files.gumps.Add(10, datawriter::EncodeGump(datawriter::Image16(24, 18, 0x7C00)), 24 << 16 | 18);
  files.Open();
  auto* button = new GUI::Button(50, 50, 0, 0);
  button->SetGump(GUI::Button::kNormal, 10);
  pGUIHandler.AddControl(button);
  // Until the first draw the size is 0 x 0, so no point lies inside and the button cannot be
  // pressed.
  EXPECT_FALSE(button->ContainsPoint(55, 55));
  pGUIHandler.Draw();
  EXPECT_EQ(button->width, 24);
  EXPECT_EQ(button->height, 18);
  // The last point inside is 50 + 24 - 1 = 73 across and 50 + 18 - 1 = 67 down; 74 is one past it.
  EXPECT_TRUE(button->ContainsPoint(73, 67));
  EXPECT_FALSE(button->ContainsPoint(74, 67));
}

// Sets up three plain 20 x 20 gumps, numbered 10 to 12 after the button state that shows them, so
// one pixel is enough to tell which state was drawn.
class ButtonDrawTest : public guitest::WidgetDrawTest {
 protected:
  void SetUp() override {
    guitest::WidgetDrawTest::SetUp();
    // A skip in the base SetUp leaves that function alone, not this one, so it has to be checked
    // before the files are built.
    if (IsSkipped()) return;
    files_.gumps.SetCount(20);
    // Full red, green and blue with five bits per channel. The frame reads 31 back as 248, which
    // is 31 * 8.
    const uint16_t colours[3] = {0x7C00, 0x03E0, 0x001F};
    for (int state = 0; state < 3; ++state) {
      files_.gumps.Add(10 + state, datawriter::EncodeGump(datawriter::Image16(20, 20, colours[state])), 20 << 16 | 20);
    }
    files_.Open();
  }

  ImageFiles files_;
  testsupport::FakeClock clock_;
  testsupport::FakeKeyboard keyboard_;
  SDLEvent pump_;
};

TEST_F(ButtonDrawTest, EachStateShowsItsGump) {
  guitest::TestFonts fonts;
  auto* button = new GUI::Button(100, 100, 20, 20);
  for (int state = 0; state < 3; ++state) button->SetGump(state, 10 + state);
  button->SetText("aaa", 0, guitest::TestFonts::kUniform);
  pGUIHandler.AddControl(button);
  const std::vector<int> red = {248, 0, 0}, green = {0, 248, 0}, blue = {0, 0, 248};
  // Draws first and then reads a pixel in the middle of the button, so each check sees the state
  // left by the event just before it.
  auto shown = [this]() {
    DrawFrame();
    return guitest::Frame().At(110, 110);
  };
  EXPECT_EQ(shown(), red);
  // The root's pump is not run here: hover and press change the gump as soon as the event is
  // handled.
  pump_.HandleEvent(testsupport::MotionEvent(110, 110, 0), GetTicks());
  EXPECT_EQ(shown(), green);
  pump_.HandleEvent(testsupport::ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 110, 110), GetTicks());
  EXPECT_EQ(shown(), blue);
  pump_.HandleEvent(testsupport::ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 110), GetTicks());
  // After the release the normal gump returns although the mouse is still over the button; hover
  // would take another motion.
  EXPECT_EQ(shown(), red);
  DrawFrame();
  EXPECT_FALSE(guitest::Frame().InkIn(120, 100, 200, 130, {0, 0, 0}));  // a push button shows no caption

  // A check box shows the pressed gump while checked, and its caption 10 pixels after it.
  button->SetType("checkbox");
  button->SetChecked(true);
  DrawFrame();
  guitest::Frame frame;
  EXPECT_EQ(frame.At(110, 110), blue);
  // The caption starts at 100 + 20 + 10 = 130, and the pixel before it is still background.
  EXPECT_EQ(frame.At(130, 110), (std::vector<int>{248, 248, 248}));
  EXPECT_EQ(frame.At(129, 110), (std::vector<int>{0, 0, 0}));
}

}  // namespace
