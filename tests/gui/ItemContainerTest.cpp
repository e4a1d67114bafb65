// Item container views in the program's window, with item art written by the data writer and
// the items put in the world list by hand: which art each item shows, what is drawn, and which
// clicks, drags and tooltips the mouse gives through the root's pump.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Config.h"
#include "Game.h"
#include "RootInput.h"
#include "TextTestSupport.h"
#include "datawriter/ArtWriter.h"
#include "gui/Container.h"
#include "gui/GUIHandler.h"
#include "gui/ItemContainer.h"
#include "loaders/ImageFiles.h"
#include "renderer/DynamicObjects.h"
#include "support/FakeClock.h"

namespace {

using guitest::Frame;
using guitest::Offer;
using guitest::OfferClick;
using guitest::Wait;

// The serials stay below 0x80000000, so the casts to int32_t in the messages and the drop test
// keep their values.
constexpr uint32_t kBag = 0x40000001;
constexpr uint32_t kChest = 0x40000002;
// Art: a 20 x 20 box whose left half is transparent (red), a 20 x 20 green block, and the three
// gold piles 10 x 10 in blue.
constexpr uint16_t kHalfBox = 100;
constexpr uint16_t kBlock = 200;
// The second and third piles have the next two numbers, 3825 and 3826, which is why three arts are
// added from here on.
constexpr uint16_t kGold = 3824;
constexpr uint16_t kNoArt = 0x3FFF;  // beyond the art file

std::vector<std::string>& Reports() { return guitest::GameReports::Get(); }

// Hook that a test sets to run code of its own inside the tooltip callback. It is a global, so it
// has to be emptied before the objects its closure holds are gone.
std::function<void()> onTooltip;
// The report is added before the hook runs, so the request is on record even when the hook deletes
// the view that made it.
void RecordTooltip(uint32_t serial, int lines, int x, int y) {
  guitest::GameReports::Add("tooltip " + std::to_string(serial) + " " + std::to_string(lines) + " at " +
                            std::to_string(x) + ", " + std::to_string(y));
  if (onTooltip) onTooltip();
}

class ItemContainerTest : public guitest::WidgetDrawTest {
 protected:
  void SetUp() override {
    guitest::WidgetDrawTest::SetUp();
    // A skip in the base class returns only from the base's SetUp, so it has to be asked for again
    // here before the art is built.
    if (IsSkipped()) return;
    guitest::GameReports::Install();
    // Static art starts at entry 0x4000. With kGold + 3 entries after that, the last one is the
    // third gold pile at 0x4000 + 3826, and kNoArt falls outside.
    files_.art.SetCount(0x4000 + kGold + 3);
    datawriter::Image16 halfBox(20, 20, 0x7C00);
    // Columns 0 to 9 become transparent and 10 to 19 stay red, so an item at x 10 in a view at 0
    // is opaque only from 20 to 29.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 10; ++x) halfBox.At(x, y) = 0;
    AddArt(kHalfBox, halfBox);
    AddArt(kBlock, datawriter::Image16(20, 20, 0x03E0));
    for (int pile = 0; pile < 3; ++pile) AddArt(kGold + pile, datawriter::Image16(10, 10, 0x001F));
    files_.Open();
  }
  // These are globals and statics that outlive the fixture, and the next test would start with
  // them. GoogleTest also runs this after a skipped SetUp, so nothing here may depend on the art
  // having been opened.
  void TearDown() override {
    pDynamicObjectList.Clear();
    GUI::ItemContainer::tooltipShown = false;
    AOSTOOLTIPS = 0;
    pGame.TooltipCallback = nullptr;
    pGame.SetMousePosition(0, 0);
    onTooltip = nullptr;
    guitest::WidgetDrawTest::TearDown();
  }

  void AddArt(uint16_t model, const datawriter::Image16& image) {
    files_.art.Add(0x4000u + model, datawriter::EncodeStaticArt(image));
  }
  // Puts an item straight into the world list without posting a message, so a view learns of it
  // only by a refresh or by a message the test sends. The returned pointer lets a test change the
  // kind or add tooltip lines afterwards.
  cDynamicObject* Item(uint32_t serial, uint32_t container, uint16_t model, int32_t x, int32_t y,
                       uint32_t amount = 1) {
    cDynamicObject* item = pDynamicObjectList.Add(serial);
    item->parent = container;
    item->kind = cDynamicObject::kInContainer;
    item->tileId = model;
    item->x = x;
    item->y = y;
    item->amount = amount;
    return item;
  }
  // The view is filled here, so the items have to be in the world list before the call. The
  // handler takes the view over; tests keep the pointer but do not delete it.
  GUI::ItemContainer* AddView(int32_t x, int32_t y, uint32_t container) {
    auto* view = new GUI::ItemContainer(x, y, container);
    view->Refresh();
    pGUIHandler.AddControl(view);
    return view;
  }
  std::map<uint32_t, uint16_t> Models(const GUI::ItemContainer& view) const {
    std::map<uint32_t, uint16_t> models;
    for (const auto& entry : view.Entries()) models[entry.first] = entry.second->model;
    return models;
  }


  ImageFiles files_;
};

TEST_F(ItemContainerTest, EachHeldItemShowsItsArtAndCoinsTheArtOfTheirPile) {
  // Amounts of 5, 15 and 20 give the first, second and third pile, while 400 blocks keep their own
  // art. Items 5 to 8 are left out: another container, two models without art, and one lying in
  // the world. Item 9 shows that a worn item with this parent is taken too.
  Item(1, kBag, kGold, 0, 0, 5);
  Item(2, kBag, kGold, 0, 0, 15);
  Item(3, kBag, kGold, 0, 0, 20);
  Item(4, kBag, kBlock, 0, 0, 400);
  Item(5, kChest, kBlock, 0, 0);
  Item(6, kBag, kNoArt, 0, 0);
  Item(7, kBag, 0xFFFF, 0, 0);
  Item(8, kBag, kBlock, 0, 0)->kind = cDynamicObject::kInWorld;
  Item(9, kBag, kBlock, 0, 0)->kind = cDynamicObject::kWorn;
  GUI::ItemContainer* view = AddView(0, 0, kBag);
  EXPECT_EQ(Models(*view), (std::map<uint32_t, uint16_t>{{1, kGold}, {2, kGold + 1}, {3, kGold + 2}, {4, kBlock}, {9, kBlock}}));
  // An item already shown keeps its entry.
  pDynamicObjectList.Get(4)->tileId = kHalfBox;
  view->AddItem(*pDynamicObjectList.Get(4));
  EXPECT_EQ(view->Entries().at(4)->model, kBlock);

  // A view of no container takes nothing.
  GUI::ItemContainer none(0, 0, 0);
  none.Refresh();
  // The message names container 0, just as the view does, so equal numbers alone must not make the
  // view accept it.
  const gui_message added = {gui_message::kItemAdded, 0, 4};
  const gui_message press = guitest::Press(5, 5);
  EXPECT_EQ(none.HandleMessage(&added), 0);
  EXPECT_EQ(none.HandleMessage(&press), 0);
}

TEST_F(ItemContainerTest, StacksShowTwoCopiesButCoinsOneAndTheHoveredItemIsHalfTransparent) {
  Item(1, kBag, kBlock, 10, 10, 3);
  Item(2, kBag, kGold, 60, 10, 5);
  GUI::ItemContainer* view = AddView(100, 100, kBag);
  DrawFrame();
  Frame frame;
  const std::vector<int> green = {0, 248, 0}, blue = {0, 0, 248}, black = {0, 0, 0};
  // The first copy covers columns 110 to 129, from the view's 100 plus the item's 10. The second
  // covers 116 to 135, so 133 can be green only if a stack is drawn twice.
  ExpectColour(frame, 112, 112, green);
  ExpectColour(frame, 133, 133, green);  // only the second copy, 6 pixels right and down
  ExpectColour(frame, 162, 112, blue);
  ExpectColour(frame, 176, 126, black);

  Offer(guitest::Motion(112, 112, 0, 0, 0));
  EXPECT_EQ(view->GetHoveredSerial(), 1u);
  DrawFrame();
  // Half of the green 248 over a black background is 124.
  ExpectColour(Frame(), 112, 112, {0, 124, 0});

  // An item gone from the world is no longer drawn.
  pDynamicObjectList.Delete(2);
  DrawFrame();
  ExpectColour(Frame(), 162, 112, black);
}

TEST_F(ItemContainerTest, AClickIsSingleAfterItsWaitAndTwoWithinItAreOneDoubleClick) {
  testsupport::FakeClock clock;
  Item(1, kBag, kHalfBox, 10, 10);
  AddView(0, 0, kBag);
  OfferClick(25, 15);
  // The point 25, 15 is on the box's opaque half. At exactly 300 ms the click is still held back
  // as a possible double click; the next millisecond releases it.
  Wait(clock, 300);
  EXPECT_TRUE(Reports().empty());
  Wait(clock, 1);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"single 1"}));

  Reports().clear();
  OfferClick(25, 15);
  Wait(clock, 299);
  Offer(guitest::Press(25, 15));
  Offer(guitest::Release(28, 20));  // within 5 pixels of the press
  // Waiting well past the 300 ms shows that the first click was used up by the double click and
  // does not follow as a single one.
  Wait(clock, 400);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"double 1"}));

  // Released further away, or over nothing pressed, it is no click.
  Reports().clear();
  Offer(guitest::Press(25, 15));
  // This is 6 pixels below the press, one more than the 5 that still made a click above. The click
  // at 5, 5 then misses the item altogether.
  Offer(guitest::Release(25, 21));
  OfferClick(5, 5);
  Wait(clock, 400);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ItemContainerTest, ADragStartsOnlyWhenTheMouseLeavesThePressOnBothAxes) {
  Item(1, kBag, kHalfBox, 10, 10);
  Item(2, kBag, kBlock, 100, 10);
  GUI::ItemContainer* view = AddView(0, 0, kBag);
  Offer(guitest::Press(25, 15));
  // The mouse moves 10 pixels across but only 2 down, which is not enough. The later move of 10 on
  // both axes starts the drag.
  Offer(guitest::Motion(35, 17, 0, 0, 1));
  Offer(guitest::Release(35, 17));
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(view->Entries().size(), 2u);

  Offer(guitest::Press(25, 15));
  Offer(guitest::Motion(35, 25, 0, 0, 1));
  // The report holds the serial and the model. Starting the drag also takes the entry out of the
  // view and makes the serial the handler's dragged one.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"drag 1 100"}));
  EXPECT_EQ(view->Entries().count(1), 0u);
  EXPECT_EQ(pGUIHandler.GetDraggedSerial(), 1);

  // An item gone from the world is still dragged until the view is refreshed.
  Reports().clear();
  pDynamicObjectList.Delete(2);
  Offer(guitest::Press(105, 15));
  // Moving left and up counts as well. The model 200 has to come from the view's entry, because
  // the item itself is no longer in the list.
  Offer(guitest::Motion(95, 5, 0, 0, 1));
  EXPECT_EQ(Reports(), (std::vector<std::string>{"drag 2 200"}));
}

TEST_F(ItemContainerTest, ContentsChangesRefreshEveryViewOfTheContainerAndAnAddedItemOnlyTheTopmost) {
  Item(1, kBag, kBlock, 0, 0);
  GUI::ItemContainer* lower = AddView(0, 0, kBag);
  GUI::ItemContainer* upper = AddView(0, 0, kBag);
  GUI::ItemContainer* chest = AddView(0, 0, kChest);
  Item(2, kBag, kBlock, 0, 0);
  Item(3, kChest, kBlock, 0, 0);
  // The first message brings item 2 into both bag views, the second brings item 3 into the chest.
  // The third names a serial that does not exist and must change nothing.
  for (const gui_message& message : {gui_message{gui_message::kContentsChanged, int32_t(kBag)},
                                     gui_message{gui_message::kItemAdded, int32_t(kChest), 3},
                                     gui_message{gui_message::kItemAdded, int32_t(kBag), 99}}) {
    pGUIHandler.PostMessage(&message);
    pGUIHandler.ProcessMessages();
  }
  EXPECT_EQ(lower->Entries().size(), 2u);
  EXPECT_EQ(upper->Entries().size(), 2u);
  EXPECT_EQ(chest->Entries().size(), 1u);
  Item(4, kBag, kBlock, 0, 0);
  const gui_message added = {gui_message::kItemAdded, int32_t(kBag), 4};
  pGUIHandler.PostMessage(&added);
  pGUIHandler.ProcessMessages();
  // The view added last gets the message first and keeps it, so the lower one stays without item 4
  // until a refresh.
  EXPECT_EQ(upper->Entries().count(4), 1u);
  EXPECT_EQ(lower->Entries().count(4), 0u);
  const gui_message unknown = {gui_message::kItemAdded, int32_t(kBag), 99};
  // The result depends on the container and not on the item: the bag's view takes the message even
  // for an unknown serial, while the chest's view lets it pass on.
  EXPECT_EQ(upper->HandleMessage(&unknown), 1);
  EXPECT_EQ(chest->HandleMessage(&unknown), 0);
}

TEST_F(ItemContainerTest, ItemsAreHitOnTheirOpaquePixelsTheLastDrawnFirst) {
  Item(1, kBag, kHalfBox, 10, 10);
  Item(2, kBag, kBlock, 25, 10);
  GUI::ItemContainer* view = AddView(5, 5, kBag);
  struct Probe {
    int x, y;
    uint32_t serial;  // 0: nothing
  };
  // With the view at 5, 5 the box covers 15 to 34 on both axes and is opaque from column 25; the
  // block covers columns 30 to 49. So 20 falls through the transparent half, 32 lies on both and
  // goes to the block drawn later, and 50 and row 35 are just outside.
  for (const Probe& p : {Probe{20, 20, 0}, Probe{26, 20, 1}, Probe{27, 34, 1}, Probe{32, 20, 2}, Probe{49, 20, 2},
                         Probe{50, 20, 0}, Probe{26, 35, 0}}) {
    const GUI::ItemEntry* hit = view->HitItem(p.x, p.y);
    EXPECT_EQ(hit ? hit->serial : 0u, p.serial) << p.x << ", " << p.y;
  }
}

TEST_F(ItemContainerTest, ADropNamesTheContainerAndThePointInsideIt) {
  auto* window = new GUI::Container();
  window->x = 10;
  window->y = 10;
  window->width = window->height = 300;
  pGUIHandler.AddControl(window);
  auto* view = new GUI::ItemContainer(20, 30, kBag);
  ASSERT_TRUE(window->AddControl(view));
  // None of the expected values is -1, so each output is shown to have been written.
  int32_t target = -1, dropX = -1, dropY = -1, character = -1;
  // The view's corner on the screen is 10 + 20, 10 + 30, and the point 80, 90 less 30, 40 is 50,
  // 50.
  EXPECT_TRUE(pGUIHandler.GetDropTarget(80, 90, &target, &dropX, &dropY, &character));
  EXPECT_EQ(target, int32_t(kBag));
  EXPECT_EQ(dropX, 50);
  EXPECT_EQ(dropY, 50);
  EXPECT_EQ(character, 0);
}

TEST_F(ItemContainerTest, HoveringAnItemAsksTheGameForItsTooltipOnceAndLeavingItHidesIt) {
  pGame.TooltipCallback = RecordTooltip;
  pGame.SetMousePosition(300, 200);
  Item(1, kBag, kBlock, 10, 10)->tooltipLines = {"a", "b", "c"};
  Item(2, kBag, kBlock, 50, 10);
  AddView(0, 0, kBag);
  Offer(guitest::Motion(15, 15, 0, 0, 0));
  EXPECT_TRUE(Reports().empty());  // only with AOS tooltips
  AOSTOOLTIPS = 1;
  // The first 15 asks for item 1 although it was already hovered, and 20 on the same item asks for
  // nothing more. The first 5 hides the tooltip, the second is silent, and 55 asks for item 2,
  // which has no lines. The reported position is the game's mouse position, not the motion's.
  for (int x : {15, 20, 5, 5, 55}) Offer(guitest::Motion(x, 15, 0, 0, 0));
  EXPECT_EQ(Reports(), (std::vector<std::string>{"tooltip 1 3 at 300, 200", "tooltip 0 0 at 300, 200",
                                               "tooltip 2 0 at 300, 200"}));
  // An item gone from the world asks for none.
  Reports().clear();
  // Leaving item 2 gives the one hiding report; the motion over the deleted item 1 adds none.
  Offer(guitest::Motion(5, 5, 0, 0, 0));
  pDynamicObjectList.Delete(1);
  Offer(guitest::Motion(15, 15, 0, 0, 0));
  EXPECT_EQ(Reports(), (std::vector<std::string>{"tooltip 0 0 at 300, 200"}));
  pGame.RequestTooltip(7, 2);
  EXPECT_EQ(Reports().back(), "tooltip 7 2 at 300, 200");
}

// The tooltip's script runs inside the view's input handling and may take the view away.
TEST_F(ItemContainerTest, ATooltipScriptThatClearsTheViewsWindowLeavesTheDragSafe) {
  AOSTOOLTIPS = 1;
  pGame.TooltipCallback = RecordTooltip;
  const std::vector<std::pair<const char*, std::function<void(GUI::Container*)>>> scripts = {
      {"clears the window", [](GUI::Container* window) { window->Clear(); }},
      {"deletes every control", [](GUI::Container*) { pGUIHandler.DeleteControls(); }},
  };
  for (const auto& script : scripts) {
    // The reports are compared as a whole, so each script needs a fresh handler and an empty list.
    pGUIHandler.Reset();
    guitest::GameReports::Install();
    Item(1, kBag, kBlock, 10, 10);
    auto* window = new GUI::Container();
    window->width = window->height = 300;
    pGUIHandler.AddControl(window);
    auto* view = new GUI::ItemContainer(0, 0, kBag);
    view->Refresh();
    ASSERT_TRUE(window->AddControl(view));
    // The hook holds a raw pointer to the window, which the second script deletes. It is therefore
    // emptied as soon as the input has been offered.
    onTooltip = [&script, window] { script.second(window); };
    Offer(guitest::Press(12, 12));
    Offer(guitest::Motion(20, 20, 0, 0, 1));
    // The tooltip is the only report: no drag may follow from a view that its own callback has
    // removed.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"tooltip 1 0 at 0, 0"})) << script.first;
    onTooltip = nullptr;
    // The flag is shared by the views and not reset with the one deleted, so it would carry over
    // to the next script.
    GUI::ItemContainer::tooltipShown = false;
  }
}

}  // namespace
