/*
 * Checks how a container numbers its children, passes input down to them and carries their
 * messages up to the root. Windows are added to the root and filled with probes that record what
 * they are offered; input is then handed straight to the root, without the event pump. Handling a
 * message is immediate, but what a control asks of the root, such as closing, waits in a queue
 * until ProcessMessages runs, so many tests need both calls in that order. Focus among children is
 * settled inside the container and does not wait for the root.
 */
#include "gui/Container.h"

#include <gtest/gtest.h>

#include "GuiTestSupport.h"

namespace {

using guitest::CallbackRecorder;
using guitest::Press;
using guitest::Probe;

class ContainerTest : public guitest::GuiTest {
 protected:
  // A top-level container at (100, 100), 200 x 200.
  GUI::Container* AddWindow() {
    auto* window = new GUI::Container();
    window->x = window->y = 100;
    window->width = window->height = 200;
    pGUIHandler.AddControl(window);
    return window;
  }
  // The position is relative to the window, so a child at (10, 10) appears at (110, 110) on
  // screen. The window takes over the child, and the pointer is good as long as the window keeps
  // it.
  Probe* AddChild(GUI::Container& window, int32_t x = 0, int32_t y = 0, int32_t size = 50) {
    auto* child = new Probe(x, y, size, size);
    EXPECT_TRUE(window.AddControl(child));
    return child;
  }
  // Runs the root's handling at once. Anything the controls queue in response still needs a
  // ProcessMessages call.
  void Offer(const gui_message& message) { pGUIHandler.HandleMessage(&message); }
};

// A child id is the container's id in the upper 16 bits and a counter in the lower: window 3 gives
// 0x30001, then 0x30002. Clear removes the children but keeps the counter, so the next is 0x30003
// and an old id cannot come to mean a new control.
TEST_F(ContainerTest, ChildIdsCarryTheContainerIdAndContinueAfterAClear) {
  AddWindow();
  AddWindow();
  GUI::Container* window = AddWindow();
  ASSERT_EQ(window->GetId(), 3);
  EXPECT_EQ(AddChild(*window)->GetId(), 0x30001);
  EXPECT_EQ(AddChild(*window)->GetId(), 0x30002);
  EXPECT_EQ(window->GetControl(0x30002)->GetParent(), window);
  window->Clear();
  EXPECT_TRUE(window->Children().empty());
  EXPECT_EQ(AddChild(*window)->GetId(), 0x30003);
  EXPECT_EQ(window->GetControl(0x30004), nullptr);
}

TEST_F(ContainerTest, AContainerNotYetAddedNumbersItsChildrenFromOne) {
  // A server dialog is filled before the root gives it an id.
  GUI::Container dialog;
  auto* child = new Probe(0, 0, 10, 10);
  ASSERT_TRUE(dialog.AddControl(child));
  // The container's id is still 0, so the upper half is empty and only the counter is left.
  EXPECT_EQ(child->GetId(), 1);
}

// Shifting 0x10001 up by 16 bits would not fit in 32, so a container inside a container that
// already has such an id cannot take children. Nested containers have to be filled before they are
// added.
TEST_F(ContainerTest, ChildIdsThatWouldOverflowAreRefusedWithALogLine) {
  GUI::Container* window = AddWindow();
  auto* nested = new GUI::Container();
  ASSERT_TRUE(window->AddControl(nested));
  EXPECT_EQ(nested->GetId(), 0x10001);

  // The nested container's id does not fit in the upper 16 bits of a child id.
  GUI::Control orphan;
  // The orphan lives on the stack, so this also relies on a refusal leaving the caller as owner:
  // the container must not keep the pointer.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(nested->AddControl(&orphan));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Container 65537 refused a child: its id would overflow\n");
  EXPECT_TRUE(nested->Children().empty());
  EXPECT_EQ(orphan.GetParent(), nullptr);
}

// Ids from 0x8000 on come only while every lower one is open.
TEST_F(ContainerTest, TopLevelIdsFrom0x8000OnGetNoChildren) {
  // Uses up ids 1 to 0x7FFE, so that the next two windows land on either side of the boundary.
  for (int32_t id = 1; id < 0x7FFF; ++id) pGUIHandler.AddControl(new GUI::Control());
  GUI::Container* last = AddWindow();
  GUI::Container* first = AddWindow();
  ASSERT_EQ(last->GetId(), 0x7FFF);
  ASSERT_EQ(first->GetId(), 0x8000);
  // 0x7FFF is the highest container id whose children keep a positive 32-bit id; 0x8000 in the
  // upper half would reach the sign bit.
  EXPECT_EQ(AddChild(*last)->GetId(), 0x7FFF0001);
  GUI::Control orphan;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(first->AddControl(&orphan));
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

TEST_F(ContainerTest, TheChildCounterStopsAt0xFFFF) {
  GUI::Container* window = AddWindow();
  // Fills the whole lower half, 1 to 0xFFFF, so the last child is 0x1FFFF.
  for (int32_t i = 1; i <= 0xFFFF; ++i) ASSERT_TRUE(window->AddControl(new GUI::Control()));
  EXPECT_NE(window->GetControl(0x1FFFF), nullptr);
  GUI::Control orphan;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(window->AddControl(&orphan));
  testing::internal::GetCapturedStderr();
  // One more step of the counter would carry into the upper half and give 0x20000, which belongs
  // to the id range of container 2.
  EXPECT_EQ(window->GetControl(0x20000), nullptr);
}

// Both children cover the same area, and the one added later is on top. It takes everything, so
// the walk ends there and the lower one is offered nothing. The press at (110, 120) arrives as
// (10, 20), less the window's position of 100.
TEST_F(ContainerTest, ChildrenSeeMouseInLocalCoordinatesTopmostFirst) {
  GUI::Container* window = AddWindow();
  Probe* lower = AddChild(*window);
  Probe* upper = AddChild(*window);
  upper->takeAll = true;
  Offer(Press(110, 120));
  ASSERT_EQ(upper->offered.size(), 1u);
  EXPECT_EQ(upper->offered[0].a1, 10);
  EXPECT_EQ(upper->offered[0].a2, 20);
  EXPECT_TRUE(lower->offered.empty());
  // Keys reach children unchanged.
  Offer(guitest::Key('x'));
  EXPECT_EQ(upper->offered[1], guitest::Key('x'));
}

// A child left at its default page of 0 belongs to every page. The key gets to both eligible
// children because neither probe takes it.
TEST_F(ContainerTest, OnlyChildrenOfTheCurrentPageAndOfPageZeroTakeInput) {
  GUI::Container* window = AddWindow();
  window->SetCurrentPage(2);
  Probe* everyPage = AddChild(*window);
  Probe* pageOne = AddChild(*window);
  Probe* pageTwo = AddChild(*window);
  pageOne->page = 1;
  pageTwo->page = 2;
  Offer(guitest::Key('x'));
  EXPECT_EQ(everyPage->offered.size(), 1u);
  EXPECT_TRUE(pageOne->offered.empty());
  EXPECT_EQ(pageTwo->offered.size(), 1u);
}

TEST_F(ContainerTest, ARightPressClosesTheContainerButNeverAChild) {
  GUI::Container* window = AddWindow();
  // Kept because the last check comes after the window is closed, when the pointer must no longer
  // be used.
  const int32_t id = window->GetId();
  Probe* child = AddChild(*window, 10, 10);
  // The point lies on the child, which covers 110 to 159. Neither the child nor the window behind
  // it closes.
  Offer(Press(115, 115, 3));
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(window->GetControl(child->GetId()), child);
  ASSERT_EQ(pGUIHandler.GetControl(id), window);
  child->Close();  // what control_close on a child does: nothing
  // Inside the window but clear of the child, so the window itself gets the press and asks to be
  // closed.
  Offer(Press(250, 250, 3));
  pGUIHandler.ProcessMessages();
  EXPECT_EQ(pGUIHandler.GetControl(id), nullptr);
}

TEST_F(ContainerTest, FocusStaysInsideAndAPressOnAChildDoesNotRaiseTheWindow) {
  GUI::Container* window = AddWindow();
  GUI::Container* other = AddWindow();
  Probe* child = AddChild(*window, 10, 10);
  Probe* sibling = AddChild(*window, 100, 100);
  // Both windows start at the same place and this one was added later, so it would otherwise lie
  // on top and get the press.
  other->x = 1000;  // out of the way
  Offer(Press(115, 115));
  pGUIHandler.ProcessMessages();
  EXPECT_TRUE(child->IsFocused());
  EXPECT_EQ(window->GetFocusedChild(), child->GetId());
  // The root's own focus stays empty: a focused child is known to its window alone, and the window
  // does not count as focused either.
  EXPECT_EQ(pGUIHandler.GetFocus(), 0);
  EXPECT_FALSE(window->IsFocused());
  EXPECT_EQ(window->GetZ(), 1);
  // A press on the sibling moves the focus inside the window.
  Offer(Press(205, 205));
  // No ProcessMessages is needed here, since the window moves the focus while it handles the
  // press.
  EXPECT_TRUE(sibling->IsFocused());
  EXPECT_FALSE(child->IsFocused());
  EXPECT_EQ(window->GetFocusedChild(), sibling->GetId());
  // The upper half fits window 1, but no child has this id. Focusing an unknown id clears the
  // focus instead of leaving the old child with it.
  window->SetFocus(0x12345);
  EXPECT_EQ(window->GetFocusedChild(), 0);
  EXPECT_FALSE(sibling->IsFocused());
}

// The two children raise their events in opposite orders, so the expected list can tell the order
// of raising from any sorting by kind.
TEST_F(ContainerTest, ChildMessagesReachTheRootHigherIdFirstEachInTheOrderRaised) {
  CallbackRecorder recorder;
  GUI::Container* window = AddWindow();
  Probe* first = AddChild(*window);
  Probe* second = AddChild(*window);
  recorder.Install(*first);
  recorder.Install(*second);
  first->Messages().Push(first->MakeEvent(gui_message::kEventMouseDown));
  first->Messages().Push(first->MakeEvent(gui_message::kEventMouseUp));
  second->Messages().Push(second->MakeEvent(gui_message::kEventMouseUp));
  second->Messages().Push(second->MakeEvent(gui_message::kEventMouseDown));
  // They wait until a message is offered to the container.
  pGUIHandler.ProcessMessages();
  EXPECT_TRUE(recorder.calls.empty());
  // The key itself does not matter. Handling any message makes the container collect its
  // children's queues, and the next ProcessMessages calls the callbacks.
  Offer(guitest::Key('x'));
  pGUIHandler.ProcessMessages();
  const std::string a = std::to_string(first->GetId());
  const std::string b = std::to_string(second->GetId());
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"up " + b, "down " + b, "down " + a, "up " + a}));
}

// Hit only in its left half, as a gump with transparent pixels would be.
class HalfShape : public Probe {
 public:
  HalfShape() : Probe(0, 0, 200, 200) {}
  bool IsHit(int32_t x, int32_t y) override { return x < 100; }
};

// With a shape child set, the container asks that child for its hit test. The child fills the
// window, so 150 becomes 50 and hits, while 250 becomes 150 and misses.
TEST_F(ContainerTest, AShapeChildGivesTheContainerItsHitTest) {
  GUI::Container* window = AddWindow();
  EXPECT_TRUE(window->ContainsPoint(250, 150));
  auto* shape = new HalfShape();
  ASSERT_TRUE(window->AddControl(shape));
  window->SetShapeChild(shape->GetId());
  EXPECT_TRUE(window->ContainsPoint(150, 150));
  EXPECT_FALSE(window->ContainsPoint(250, 150));
  // An id that names no child brings back the plain rectangle.
  window->SetShapeChild(0x7777);
  EXPECT_TRUE(window->ContainsPoint(250, 150));
}

TEST_F(ContainerTest, AlphaReachesEveryChildAndGrandchild) {
  GUI::Container* window = AddWindow();
  Probe* child = AddChild(*window);
  // Grandchildren are built outside the id scheme's reach, as a server dialog's are.
  auto* inner = new GUI::Container();
  auto* grandchild = new Probe(0, 0, 5, 5);
  // Has to come before inner is added to the window. Afterwards inner's id would be 0x10002, too
  // large for it to number children of its own.
  ASSERT_TRUE(inner->AddControl(grandchild));
  ASSERT_TRUE(window->AddControl(inner));
  window->SetAlpha(128);
  EXPECT_EQ(child->GetAlpha(), 128);
  EXPECT_EQ(inner->GetAlpha(), 128);
  EXPECT_EQ(grandchild->GetAlpha(), 128);
}

TEST_F(ContainerTest, IterationAndTheNullMessage) {
  GUI::Container* window = AddWindow();
  Probe* child = AddChild(*window);
  EXPECT_EQ(window->GetNextControl(), child);
  // The container keeps the position between calls, so after the end it takes a Rewind to start
  // again.
  EXPECT_EQ(window->GetNextControl(), nullptr);
  window->Rewind();
  EXPECT_EQ(window->GetNextControl(), child);
  testing::internal::CaptureStderr();
  EXPECT_EQ(window->HandleMessage(nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "NULL msg in Container::HandleMessage(gui_message *)\n");
}

}  // namespace
