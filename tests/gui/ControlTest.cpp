/*
 * Tests the behaviour shared by all controls: which mouse messages a control takes, what it queues
 * in answer, and how moving, fading and handler slots work. The mouse cases run on a control
 * without an owner, since the queue and the return value show all that is needed. Focus is granted
 * by an owner, so those cases put the control in the root and let ProcessMessages carry the
 * request there and back. Fades move on when the control is drawn, so those tests advance a fake
 * clock and then draw.
 */
#include "gui/Control.h"

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GumpCache.h"
#include "support/FakeClock.h"

namespace {

using guitest::Drain;
using guitest::Motion;
using guitest::Press;
using guitest::Release;

constexpr int32_t kId = 0;  // a control that was never added keeps id 0
// These expected messages carry id 0 and parent 0, so they match a control that has no owner.
// Tests that add the control to the root build theirs from GetId or MakeEvent.
const gui_message kMouseDownEvent{gui_message::kControlEvent, gui_message::kEventMouseDown, kId, 0};
const gui_message kMouseUpEvent{gui_message::kControlEvent, gui_message::kEventMouseUp, kId, 0};
const gui_message kFocus{gui_message::kFocus, kId};
const gui_message kFront{gui_message::kBringToFront, kId};
const gui_message kClose{gui_message::kClose, kId};
const gui_message kRelease{gui_message::kReleaseFocus, kId};

// One row of the table: the message and flags going in, the return value, and the queued messages
// in the order they were raised.
struct MouseCase {
  const char* what;
  gui_message message;
  int32_t flags;
  int taken;
  std::vector<gui_message> pushed;
};

// GoogleTest finds this by name and prints the case's text on a failure instead of its raw bytes.
void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.what; }

class ControlMouse : public testing::TestWithParam<MouseCase> {};

// The control lies at (10, 20), 30 x 40.
TEST_P(ControlMouse, PushesAndTakes) {
  const MouseCase& c = GetParam();
  guitest::Probe control(10, 20, 30, 40);
  control.flags = c.flags;
  // The qualified name runs the base class code directly, past anything Probe does in its own
  // override.
  EXPECT_EQ(control.GUI::Control::HandleMessage(&c.message), c.taken);
  EXPECT_EQ(Drain(control), c.pushed);
}

// The control covers 10 to 39 across and 20 to 59 down, so (39, 59) is the last point inside and x
// = 40 the first outside. A press inside is reported whatever the flags are; the flags decide what
// follows. Flags 5 is 7 without the bit worth 2, and the right press then neither closes nor
// counts as taken.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlMouse,
    testing::Values(
        MouseCase{"left press focuses and raises", Press(10, 20), 7, 1, {kMouseDownEvent, kFocus, kFront}},
        MouseCase{"left press on no flags only reports", Press(39, 59), 0, 0, {kMouseDownEvent}},
        MouseCase{"right press closes", Press(15, 25, 3), 7, 1, {kMouseDownEvent, kClose}},
        MouseCase{"right press without bit 2", Press(15, 25, 3), 5, 0, {kMouseDownEvent}},
        MouseCase{"middle press only reports", Press(15, 25, 2), 7, 0, {kMouseDownEvent}},
        MouseCase{"press just outside", Press(40, 25), 7, 0, {}},
        MouseCase{"release inside", Release(12, 22), 0, 1, {kMouseUpEvent}},
        MouseCase{"release outside", Release(12, 60), 7, 0, {}},
        MouseCase{"motion of an unfocused control", Motion(0, 0, 5, 5, 1), 7, 0, {}}),
    [](const testing::TestParamInfo<MouseCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so spaces are
      // replaced. The cast matters because isalnum is undefined for negative char values.
      std::string name = info.param.what;
      for (char& c : name) c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Focus is given by the owners, so these cases run inside a root.
class ControlFocused : public guitest::GuiTest {};

// The first press queues a focus request, which the root grants in ProcessMessages. The second
// finds the control already focused, so it queues neither focus nor raise again and leaves the
// press for others.
TEST_F(ControlFocused, SecondLeftPressIsReportedButNotTaken) {
  auto* control = new guitest::Probe(0, 0, 50, 50);
  pGUIHandler.AddControl(control);
  const gui_message press = Press(5, 5);
  EXPECT_EQ(control->GUI::Control::HandleMessage(&press), 1);
  pGUIHandler.ProcessMessages();
  ASSERT_TRUE(control->IsFocused());
  EXPECT_EQ(control->GUI::Control::HandleMessage(&press), 0);
  EXPECT_EQ(Drain(*control), (std::vector<gui_message>{control->MakeEvent(gui_message::kEventMouseDown)}));
}

TEST_F(ControlFocused, PressOutsideReleasesTheFocus) {
  auto* control = new guitest::Probe(0, 0, 50, 50);
  pGUIHandler.AddControl(control);
  pGUIHandler.SetFocus(control->GetId());
  // x = 60 is past the control's 50. The focused control asks to give up the focus but does not
  // take the press, so whatever lies there can still have it.
  const gui_message press = Press(60, 5);
  EXPECT_EQ(control->GUI::Control::HandleMessage(&press), 0);
  EXPECT_EQ(Drain(*control), (std::vector<gui_message>{{gui_message::kReleaseFocus, control->GetId()}}));
}

TEST_F(ControlFocused, MovableControlFollowsTheMouseOnlyWhileAButtonIsHeld) {
  auto* control = new guitest::Probe(100, 100, 50, 50);
  pGUIHandler.AddControl(control);
  pGUIHandler.SetFocus(control->GetId());
  // Held: it moves wherever the mouse is, inside the control or not.
  const gui_message held = Motion(500, 500, 3, -4, 1);
  EXPECT_EQ(control->GUI::Control::HandleMessage(&held), 1);
  EXPECT_EQ(control->x, 103);
  EXPECT_EQ(control->y, 96);
  const gui_message free = Motion(110, 110, 3, -4, 0);
  EXPECT_EQ(control->GUI::Control::HandleMessage(&free), 0);
  // Leaves out the flag that allows moving, so even a held motion is refused and x stays at 103.
  control->flags = GUI::Control::kFocusOnLeftPress;
  EXPECT_EQ(control->GUI::Control::HandleMessage(&held), 0);
  EXPECT_EQ(control->x, 103);
}

// Positions from a script or a server dialog may be anything: they are held where sums of
// positions and sizes stay exact, so every draw and mouse test works with them.
TEST_F(ControlFocused, PositionsAndSizesAreHeldToARangeWhoseSumsCannotOverflow) {
  const int32_t limit = GUI::Coordinate::kLimit;
  // Up to 64 such values can be added in 32 bits without overflow, which is the margin that sums
  // of nested positions and sizes rely on.
  ASSERT_LE(int64_t(limit) * 64, INT32_MAX);
  auto* control = new guitest::Probe(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX);
  pGUIHandler.AddControl(control);
  EXPECT_EQ(control->x, limit);
  EXPECT_EQ(control->y, -limit);
  EXPECT_EQ(control->width, limit);
  // The control starts at -limit and is limit high, so its last row is -1. To the right it ends
  // below twice the limit, far short of INT32_MAX.
  EXPECT_TRUE(control->ContainsPoint(limit + 1, -1));
  EXPECT_FALSE(control->ContainsPoint(INT32_MAX, -1));
  pGUIHandler.SetFocus(control->GetId());
  // The distance itself is extreme, so the addition has to be held to the range as well, not just
  // the values given at creation.
  const gui_message drag = Motion(0, 0, INT32_MAX, INT32_MIN, 1);
  EXPECT_EQ(control->GUI::Control::HandleMessage(&drag), 1);
  EXPECT_EQ(control->x, limit);
  EXPECT_EQ(control->y, -limit);
  // Values within the range behave like plain integers, below zero too.
  control->x = -5;
  control->x += 7;
  EXPECT_EQ(control->x, 2);
}

TEST(Control, NullMessageIsLoggedAndNotTaken) {
  GUI::Control control;
  testing::internal::CaptureStderr();
  EXPECT_EQ(control.HandleMessage(nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "NULL msg in Control::HandleMessage(gui_message *)\n");
}

TEST(Control, StartsWithTheDefaults) {
  GUI::Control control;
  EXPECT_EQ(control.flags, 7);
  EXPECT_EQ(control.GetAlpha(), 255);
  EXPECT_EQ(control.GetType(), GUI::kTypeImage);
  for (int slot = 0; slot < GUI::Control::kHandlerSlots; ++slot) EXPECT_EQ(control.GetHandler(slot), "");
}

// Valid slots are 0 to 9. Writing outside them changes nothing and reading outside them gives an
// empty string, so a bad slot number needs no check by the caller. Setting an empty string clears
// a slot.
TEST(Control, HandlerSlotsOutsideTheTenAreIgnored) {
  GUI::Control control;
  control.SetHandler(0, "onclick");
  control.SetHandler(9, "mine");
  control.SetHandler(10, "lost");
  control.SetHandler(-1, "lost");
  EXPECT_EQ(control.GetHandler(0), "onclick");
  EXPECT_EQ(control.GetHandler(9), "mine");
  EXPECT_EQ(control.GetHandler(10), "");
  control.SetHandler(0, "");
  EXPECT_EQ(control.GetHandler(0), "");
}

// Close does not remove the control itself; it queues a request for the owner. The event's numbers
// are the kind, the scroll code 5, the control's id and the parent's id, both 0 here.
TEST(Control, CloseAsksTheRootAndEventsNameTheParent) {
  GUI::Control control;
  control.Close();
  EXPECT_EQ(Drain(control), (std::vector<gui_message>{kClose}));
  EXPECT_EQ(control.MakeEvent(gui_message::kScroll), (gui_message{gui_message::kControlEvent, 5, 0, 0, 0, 0}));
}

// After 300 of 1000 ms the alpha is 255 * 0.7 = 178.5, cut to 178. At exactly 1000 ms it is on
// target but the fade still counts as running; the first draw after that ends it.
TEST(Control, FadeRunsDownwardLinearlyAndEndsExactlyOnTarget) {
  testsupport::FakeClock clock(5000);
  GUI::GumpCache cache;
  GUI::Control control;
  control.StartFade(0, 1000);
  clock.Advance(300);
  control.Draw(cache);
  EXPECT_EQ(control.GetAlpha(), 178);
  clock.Advance(700);
  control.Draw(cache);
  EXPECT_EQ(control.GetAlpha(), 0);
  EXPECT_TRUE(control.IsFading());
  clock.Advance(1);
  control.Draw(cache);
  EXPECT_EQ(control.GetAlpha(), 0);
  EXPECT_FALSE(control.IsFading());
}

TEST(Control, FadeRunsUpwardAndATimeOfZeroStartsNothing) {
  testsupport::FakeClock clock;
  GUI::GumpCache cache;
  GUI::Control control;
  control.SetAlpha(100);
  // A time of zero leaves the alpha as it was, which the next fade shows: halfway from 100 to 200
  // is 150, and it could not be if the alpha had jumped to 200.
  control.StartFade(200, 0);
  EXPECT_FALSE(control.IsFading());
  control.StartFade(200, 100);
  clock.Advance(50);
  control.Draw(cache);
  EXPECT_EQ(control.GetAlpha(), 150);
}

// Prepare runs once, before the first draw.
class Prepared : public GUI::Control {
 public:
  void Prepare(GUI::GumpCache&) override { ++prepares; }
  int prepares = 0;
};

// Two draws, one Prepare: the control remembers that it has been prepared, so a subclass can do
// one-time work there that needs the gump cache.
TEST(Control, PrepareRunsBeforeTheFirstDrawOnly) {
  GUI::GumpCache cache;
  Prepared control;
  control.Draw(cache);
  control.Draw(cache);
  EXPECT_EQ(control.prepares, 1);
}

}  // namespace
