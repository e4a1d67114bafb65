/*
 * Drives the global GUI handler with made-up messages and checks how it numbers, stacks and
 * focuses controls and how it passes input, timer ticks, events and drops on to them. Probes stand
 * in for widgets and note what they are offered, while callback recorders note which callbacks
 * ran. A message handed over directly is offered to the controls at once; a posted one waits for
 * the next ProcessMessages. Ids follow the order in which a test adds its controls, so moving one
 * changes the numbers expected further down.
 */
#include "gui/GUIHandler.h"

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/Container.h"
#include "support/FakeClock.h"

namespace {

using guitest::CallbackRecorder;
using guitest::Motion;
using guitest::Press;
using guitest::Probe;
using guitest::Release;

class GUIHandlerTest : public guitest::GuiTest {
 protected:
  // The id is given out inside AddControl, so callers read it from the returned probe. At the
  // default place and size the probes cover each other, and only the stacking order tells them
  // apart.
  Probe* Add(int32_t x = 0, int32_t y = 0, int32_t width = 100, int32_t height = 100) {
    auto* probe = new Probe(x, y, width, height);
    pGUIHandler.AddControl(probe);
    return probe;
  }
  void Offer(const gui_message& message) { pGUIHandler.HandleMessage(&message); }
  void Post(const gui_message& message) { pGUIHandler.PostMessage(&message); }
};

// A long session opens more windows than there are container ids: past the last one the ids
// start again at the lowest free one, and every new window can still hold children.
TEST_F(GUIHandlerTest, PastTheLastContainerIdIdsWrapToTheLowestFree) {
  Probe* kept = Add();  // ids 1 and 2 stay open
  Probe* alsoKept = Add();
  // Uses up id 3 and frees it, which makes it the lowest free id once the counter wraps.
  pGUIHandler.CloseControl(Add()->GetId());
  ASSERT_EQ(alsoKept->GetId(), 2);
  // Hands out and takes back each id up to the last, so the counter is at its end while only 1 and
  // 2 are in use.
  for (int32_t id = 4; id <= GUI::Container::kMaxParentId; ++id) pGUIHandler.CloseControl(Add()->GetId());
  auto* window = new GUI::Container();
  pGUIHandler.AddControl(window);
  EXPECT_EQ(window->GetId(), 3);
  // Taking a child shows that the wrapped id is one a parent may have.
  EXPECT_TRUE(window->AddControl(new Probe(0, 0, 1, 1)));
  EXPECT_EQ(Add()->GetId(), 4);  // and on from there
  EXPECT_EQ(kept->GetId(), 1);
}

TEST_F(GUIHandlerTest, IdsCountUpPastTheOnesClosed) {
  Probe* first = Add();
  Probe* second = Add();
  Probe* third = Add();
  EXPECT_EQ(first->GetId(), 1);
  EXPECT_EQ(second->GetId(), 2);
  EXPECT_EQ(third->GetId(), 3);
  pGUIHandler.CloseControl(2);
  EXPECT_EQ(pGUIHandler.GetControl(2), nullptr);
  // Id 2 is free but is not used again; before the wrap the counter only goes up.
  EXPECT_EQ(Add()->GetId(), 4);
  // A null control is ignored, so the three left are 1, 3 and 4.
  pGUIHandler.AddControl(nullptr);
  EXPECT_EQ(pGUIHandler.Controls().size(), 3u);
}

TEST_F(GUIHandlerTest, BringToFrontMakesAControlTheFirstOfferedInput) {
  std::vector<int32_t> offers;
  // Each probe notes the key without taking it, so the offer runs through all three and shows
  // their order.
  for (int i = 0; i < 3; ++i) Add()->onOffer = [&offers](Probe* probe) { offers.push_back(probe->GetId()); };
  Offer(guitest::Key('a'));
  EXPECT_EQ(offers, (std::vector<int32_t>{3, 2, 1}));
  pGUIHandler.BringToFront(1);
  // Raising a control gives it the next z value, one above the 3 of the newest, and leaves its id
  // alone.
  EXPECT_EQ(pGUIHandler.GetControl(1)->GetZ(), 4);
  offers.clear();
  Offer(guitest::Key('a'));
  EXPECT_EQ(offers, (std::vector<int32_t>{1, 3, 2}));
}

TEST_F(GUIHandlerTest, TheFirstControlThatTakesAMessageEndsTheOffer) {
  Probe* below = Add();
  Probe* above = Add();
  above->takeAll = true;
  const gui_message key = guitest::Key('a');
  EXPECT_EQ(pGUIHandler.HandleMessage(&key), 1);
  EXPECT_TRUE(below->offered.empty());
  above->takeAll = false;
  // The result is 0 when no control took the message, so the one offer counted below comes from
  // this second call.
  EXPECT_EQ(pGUIHandler.HandleMessage(&key), 0);
  EXPECT_EQ(below->offered.size(), 1u);
}

TEST_F(GUIHandlerTest, LeftPressMovesTheFocusAndTheDefaultFocusKeepsItsMark) {
  Probe* defaultFocus = Add(0, 0, 10, 10);
  Probe* a = Add(20, 0, 10, 10);
  Probe* b = Add(40, 0, 10, 10);
  pGUIHandler.SetDefaultFocus(defaultFocus);
  // Naming a default focus also gives it the focus at once.
  EXPECT_EQ(pGUIHandler.GetFocus(), defaultFocus->GetId());
  pGUIHandler.SetFocus(a->GetId());
  EXPECT_EQ(pGUIHandler.GetFocus(), a->GetId());
  // The default focus keeps its mark while another control has the focus, so IsFocused can be true
  // for two controls; GetFocus names the one that counts.
  EXPECT_TRUE(defaultFocus->IsFocused());
  EXPECT_TRUE(a->IsFocused());

  // 45, 5 lies in b, which covers 40 to 50 across.
  Offer(Press(45, 5));
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(pGUIHandler.GetFocus(), b->GetId());
  EXPECT_TRUE(b->IsFocused());
  EXPECT_TRUE(defaultFocus->IsFocused());
  EXPECT_FALSE(a->IsFocused());
  // The press also raised b.
  EXPECT_EQ(pGUIHandler.Controls().at(b->GetId())->GetZ(), 4);
}

TEST_F(GUIHandlerTest, ClosingOrReleasingTheFocusGivesItToTheDefaultFocus) {
  Probe* defaultFocus = Add();
  Probe* a = Add();
  pGUIHandler.SetDefaultFocus(defaultFocus);
  pGUIHandler.SetFocus(a->GetId());
  pGUIHandler.ReleaseFocus(a->GetId());
  EXPECT_EQ(pGUIHandler.GetFocus(), defaultFocus->GetId());
  // The focus is given to a again so that closing it is tested as a second way to lose it.
  pGUIHandler.SetFocus(a->GetId());
  pGUIHandler.CloseControl(a->GetId());
  EXPECT_EQ(pGUIHandler.GetFocus(), defaultFocus->GetId());
  EXPECT_TRUE(defaultFocus->IsFocused());
  // Null takes the default focus away, and its id then reads 0.
  pGUIHandler.SetDefaultFocus(nullptr);
  EXPECT_EQ(pGUIHandler.GetDefaultFocus(), 0);
}

TEST_F(GUIHandlerTest, PumpHandlesHigherIdsFirstThenTheTickThenRootMessagesNewestFirst) {
  testsupport::FakeClock clock(1000);
  CallbackRecorder recorder;
  Probe* one = Add();
  Probe* two = Add();
  for (Probe* probe : {one, two}) {
    recorder.Install(*probe);
    // Ticks go into the same list as the callbacks, so one comparison shows the order of both.
    probe->onOffer = [&recorder](Probe* p) {
      if (p->offered.back().type == gui_message::kTimerTick) recorder.calls.push_back("tick " + std::to_string(p->GetId()));
    };
  }
  Post({gui_message::kStartTimer, 900});
  pGUIHandler.ProcessMessages();  // starts the timer, already past due

  recorder.calls.clear();
  // The root's queue is worked off from the newest, so close 2 comes before close 1. It comes last
  // of all, which is why both controls are still there for their own events and the tick.
  Post({gui_message::kControlEvent, gui_message::kEventClose, one->GetId()});
  Post({gui_message::kControlEvent, gui_message::kEventClose, two->GetId()});
  // A control's own messages run in the order they were pushed: up then down for this one, down
  // then up for the other.
  one->Messages().Push(one->MakeEvent(gui_message::kEventMouseUp));
  one->Messages().Push(one->MakeEvent(gui_message::kEventMouseDown));
  two->Messages().Push(two->MakeEvent(gui_message::kEventMouseDown));
  two->Messages().Push(two->MakeEvent(gui_message::kEventMouseUp));
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"down 2", "up 2", "up 1", "down 1", "tick 2", "tick 1",
                                                      "close 2", "close 1"}));
}

TEST_F(GUIHandlerTest, ExpiredTimersGiveOneTickAndTimersDueNowWait) {
  testsupport::FakeClock clock(1000);
  Probe* probe = Add();
  // At 1200 the first two are past due and share one tick. The third is due at exactly 1200 and
  // waits until the clock shows 1201.
  for (int32_t due : {1100, 1150, 1200}) Post({gui_message::kStartTimer, due});
  pGUIHandler.ProcessMessages();
  clock.Set(1200);
  pGUIHandler.ProcessMessages();
  ASSERT_EQ(probe->offered.size(), 1u);
  // The tick carries the clock's time and not the time a timer was due.
  EXPECT_EQ(probe->offered[0], (gui_message{gui_message::kTimerTick, 1200}));
  clock.Set(1201);
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(probe->offered.size(), 2u);
  // A timer runs once, so with all three used up another pump gives no tick.
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(probe->offered.size(), 2u);
}

TEST_F(GUIHandlerTest, WhileDraggingMotionReachesNoControlButButtonsDo) {
  Probe* probe = Add();
  probe->takeAll = true;
  pGUIHandler.SetDragging(true);
  const gui_message motion = Motion(5, 5, 1, 1, 1);
  EXPECT_EQ(pGUIHandler.HandleMessage(&motion), 0);
  // The probe takes whatever it is offered, so the 0 above is due to the drag. The two offers
  // counted are the press and the release.
  Offer(Press(5, 5));
  Offer(Release(5, 5));
  EXPECT_EQ(probe->offered.size(), 2u);
  pGUIHandler.SetDragging(false);
  EXPECT_EQ(pGUIHandler.HandleMessage(&motion), 1);
}

TEST_F(GUIHandlerTest, ControlEventsFindTopLevelControlsAndChildrenOfTopLevelContainersOnly) {
  CallbackRecorder recorder;
  Probe* plain = Add();
  auto* window = new GUI::Container();
  pGUIHandler.AddControl(window);
  auto* child = new Probe(0, 0, 10, 10);
  ASSERT_TRUE(window->AddControl(child));
  auto* nested = new GUI::Container();
  ASSERT_TRUE(window->AddControl(nested));
  // All three get callbacks, so a message that should have been dropped would show up in the list.
  for (GUI::Control* control : {static_cast<GUI::Control*>(plain), static_cast<GUI::Control*>(child),
                                static_cast<GUI::Control*>(nested)}) {
    recorder.Install(*control);
  }
  // Posted before the message to plain but run after it, as the root takes the newest first.
  Post(child->MakeEvent(gui_message::kEventMouseUp));
  Post(plain->MakeEvent(gui_message::kEventMouseDown));
  // Aimed at a child of a control that is no container: dropped.
  Post({gui_message::kControlEvent, gui_message::kEventMouseUp, child->GetId(), plain->GetId()});
  // A child of the nested container names a parent that is not top-level: dropped.
  Post({gui_message::kControlEvent, gui_message::kEventMouseUp, 5, nested->GetId()});
  // Other sub-types, and ids that name nothing, are dropped too.
  Post({gui_message::kControlEvent, 17, plain->GetId()});
  Post({gui_message::kControlEvent, gui_message::kEventMouseUp, 99});
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"down 1", "up " + std::to_string(child->GetId())}));
}

TEST_F(GUIHandlerTest, QuitRequestAndItemMessages) {
  // Static, because lambdas without a capture cannot reach ordinary local variables.
  static int32_t dragged[2];
  static int32_t clicked[2];
  pGUIHandler.SetItemDragCallback([](int32_t serial, uint16_t graphic) { dragged[0] = serial, dragged[1] = graphic; });
  pGUIHandler.SetItemClickCallback([](int32_t serial, int32_t twice) { clicked[0] = serial, clicked[1] = twice; });
  Post({gui_message::kReserved});
  Post({gui_message::kQuit});
  Post({gui_message::kItemDrag, 0x40000001, 0x12EED});
  Post({gui_message::kItemClick, 0x40000002, 1});
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(pGUIHandler.GetQuitRequest(), -1);
  EXPECT_EQ(dragged[0], 0x40000001);
  // The graphic is cut to 16 bits, so 0x12EED loses its 0x10000.
  EXPECT_EQ(dragged[1], 0x2EED);
  EXPECT_EQ(pGUIHandler.GetDraggedSerial(), 0x40000001);
  EXPECT_EQ(pGUIHandler.GetDraggedGraphic(), 0x2EED);
  EXPECT_EQ(clicked[0], 0x40000002);
  EXPECT_EQ(clicked[1], 1);
}

// Answers a drop with its own serial and a drop point.
class DropBox : public Probe {
 public:
  DropBox(int32_t x, int32_t y, int32_t serial) : Probe(x, y, 50, 50), serial_(serial) {}
  // The drop point is counted from the box's own corner, and either pointer may be null. The
  // character is left alone, so a caller's value stays as it was.
  int32_t GetDropTarget(int32_t x, int32_t y, int32_t* dropX, int32_t* dropY, int32_t* character) override {
    if (dropX) *dropX = x - this->x;
    if (dropY) *dropY = y - this->y;
    return serial_;
  }

 private:
  int32_t serial_;
};

TEST_F(GUIHandlerTest, DropTargetIsAskedOfTheTopmostControlUnderThePoint) {
  auto* backpack = new DropBox(100, 100, 0x40000010);
  pGUIHandler.AddControl(backpack);
  Add(120, 120, 50, 50);  // a plain control above part of it names no target
  int32_t target = -1, dropX = -1, dropY = -1, character = -1;
  // Only the box covers this point, and 110 - 100 and 115 - 100 give the drop point 10, 15.
  EXPECT_TRUE(pGUIHandler.GetDropTarget(110, 115, &target, &dropX, &dropY, &character));
  EXPECT_EQ(target, 0x40000010);
  EXPECT_EQ(dropX, 10);
  EXPECT_EQ(dropY, 15);
  EXPECT_EQ(character, -1);
  // Both controls cover 130, 130. The plain one is on top and its answer of 0 stands, without the
  // box below being asked; the result is true because a control was hit.
  EXPECT_TRUE(pGUIHandler.GetDropTarget(130, 130, &target, nullptr, nullptr, nullptr));
  EXPECT_EQ(target, 0);
  EXPECT_FALSE(pGUIHandler.GetDropTarget(10, 10, &target, nullptr, nullptr, nullptr));
}

TEST_F(GUIHandlerTest, ContainerAnswersDropsFromTheChildUnderTheLocalPointOnAnyPage) {
  auto* window = new GUI::Container();
  window->x = 200;
  window->y = 100;
  window->width = window->height = 300;
  pGUIHandler.AddControl(window);
  auto* child = new DropBox(20, 30, 0x40000020);
  // The window is not turned to page 2, yet the drop still finds the child.
  child->page = 2;
  ASSERT_TRUE(window->AddControl(child));
  int32_t target = 0, dropX = 0, dropY = 0;
  // The window's place comes off first, which leaves 25, 40, and then the child's, which leaves 5,
  // 10.
  EXPECT_TRUE(pGUIHandler.GetDropTarget(225, 140, &target, &dropX, &dropY, nullptr));
  EXPECT_EQ(target, 0x40000020);
  EXPECT_EQ(dropX, 5);
  EXPECT_EQ(dropY, 10);
  // The local point 10, 10 misses the child but hits the window, so the answer is true with no
  // target.
  EXPECT_TRUE(pGUIHandler.GetDropTarget(210, 110, &target, nullptr, nullptr, nullptr));
  EXPECT_EQ(target, 0);
}

// The handler keeps the place of the walk itself, so code that needs to start at the first id
// calls Rewind before it.
TEST_F(GUIHandlerTest, IterationWalksTheIdsAndRewinds) {
  Add();
  Add();
  EXPECT_EQ(pGUIHandler.GetNextControl()->GetId(), 1);
  EXPECT_EQ(pGUIHandler.GetNextControl()->GetId(), 2);
  EXPECT_EQ(pGUIHandler.GetNextControl(), nullptr);
  pGUIHandler.Rewind();
  EXPECT_EQ(pGUIHandler.GetNextControl()->GetId(), 1);
}

TEST_F(GUIHandlerTest, DeleteControlsRunsNoCloseCallbackAndResetStartsTheIdsAgain) {
  CallbackRecorder recorder;
  Probe* probe = Add();
  recorder.Install(*probe);
  pGUIHandler.SetFocus(probe->GetId());
  pGUIHandler.DeleteControls();
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(pGUIHandler.Controls().empty());
  // The focus id is not cleared together with the controls and still reads 1; Reset is what sets
  // it to 0.
  EXPECT_EQ(pGUIHandler.GetFocus(), 1);
  pGUIHandler.SetTranslation(5, 6);
  pGUIHandler.Reset();
  EXPECT_EQ(pGUIHandler.GetFocus(), 0);
  EXPECT_EQ(pGUIHandler.GetTranslateX(), 0);
  EXPECT_EQ(Add()->GetId(), 1);
  // The z values start again at 1 along with the ids.
  EXPECT_EQ(pGUIHandler.GetControl(1)->GetZ(), 1);
}

}  // namespace
