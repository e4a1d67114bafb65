// The server's item, container and property packets over the test shard: what they leave in the
// item and character lists and the map blocks, what the GUI's item views are told and what the
// script hears.

#include <gtest/gtest.h>

#include <algorithm>

#include "Config.h"
#include "WorldRoad.h"
#include "gui/GUIHandler.h"
#include "gui/ItemContainer.h"
#include "loaders/MultisLoader.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetworkState.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/MapBlock3D.h"
#include "support/ProgramWindow.h"

using datawriter::DemoWorld;
using testshard::Bytes;
using testshard::ContainerItem;
using testshard::WorldItem;

namespace {

using Events = std::vector<std::string>;
using Texts = std::vector<std::string>;

// The checks expect serials in decimal, so this one appears in messages and events as 1073745920.
constexpr uint32_t kBackpack = 0x40001000;

// The tests hand packets to Deliver and then look at the global lists, the map blocks, the
// recorder's messages or the script's events. View messages wait in a queue until Pump runs, so a
// test that wants only the messages of its next step pumps once beforehand to drop the earlier
// ones.
class ItemPackets : public WorldRoad {
 protected:
  void SetUp() override {
    WorldRoad::SetUp();
    // The test keeps no pointer to the recorder; what it hears is read through the static Heard().
    pGUIHandler.AddControl(new ItemMessageRecorder());
  }
  void TearDown() override {
    // The switch is a global. Resetting it here also covers a test that a failed ASSERT ends
    // early, so tooltips don't stay on for the tests after it.
    AOSTOOLTIPS = 0;
    WorldRoad::TearDown();
  }

  // The messages the item views heard in the root's next pump.
  static Texts Pump() {
    // Heard() is shared and grows with each message, so it is emptied first; the result then holds
    // this pump's messages alone.
    ItemMessageRecorder::Heard().clear();
    pGUIHandler.ProcessMessages();
    return ItemMessageRecorder::Heard();
  }
  // How many statics the blocks of the cells from (x0, y0) to (x1, y1) hold.
  static size_t StaticsAround(int x0, int y0, int x1, int y1) {
    // Whole blocks of 8 by 8 cells are counted, including statics that were there before, so only
    // the difference of two calls over the same cells means something. Cells 137 to 143 by 57 to
    // 63 are the single block (17, 7). Negative starts are held to 0; the far corner is not held,
    // so callers must keep it on the map.
    size_t count = 0;
    for (int bx = std::max(0, x0) / 8; bx <= x1 / 8; ++bx) {
      for (int by = std::max(0, y0) / 8; by <= y1 / 8; ++by) count += pMapbuffer->GetBlock(bx, by)->Statics().size();
    }
    return count;
  }
  // Amount, increment, direction, hue and flags stay unset, so a test announces just the optional
  // fields it fills in.
  static WorldItem Lying(uint32_t serial, uint16_t art, int x, int y) {
    WorldItem item;
    item.serial = serial;
    item.art = art;
    item.x = x, item.y = y, item.z = kYardZ;
    return item;
  }
};

TEST_F(ItemPackets, AWorldItemReadsTheFieldsItsBitsAnnounce) {
  struct Case {
    const char* name;
    WorldItem item;
  };
  // Each case starts from the same chest and changes only what it is about, so a wrong field
  // points to the bits of that case.
  auto with = [](auto change) {
    WorldItem item = Lying(0x40000100, DemoWorld::kChest, kStartX + 3, kStartY + 2);
    change(item);
    return item;
  };
  // The hue 0x8021 has its top bit set, and a plain item must keep it whole; a corpse's body,
  // tested further down, drops that bit.
  const Case kCases[] = {
      {"none", with([](WorldItem&) {})},
      {"amount", with([](WorldItem& i) { i.amount = 12; })},
      {"increment", with([](WorldItem& i) { i.increment = 3; })},
      {"direction", with([](WorldItem& i) { i.direction = 5; })},
      {"hue", with([](WorldItem& i) { i.hue = 0x8021; })},
      {"flags", with([](WorldItem& i) { i.flags = 0x20; })},
      {"hue and flags", with([](WorldItem& i) { i.hue = 0x44, i.flags = 0x80; })},
      {"all", with([](WorldItem& i) { i.amount = 500, i.increment = 1, i.direction = 7, i.hue = 0x3FF, i.flags = 0xFF; })},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // All cases use one serial. The delete makes each start from a new item; otherwise the 12 of
    // the amount case could still be there when the increment case expects 0.
    ASSERT_TRUE(Deliver({testshard::DeletePacket(c.item.serial), testshard::WorldItemPacket(c.item)}));
    const cDynamicObject* item = pDynamicObjectList.Get(c.item.serial);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->tileId, DemoWorld::kChest);
    EXPECT_EQ(item->kind, cDynamicObject::kInWorld);
    EXPECT_EQ(item->x, c.item.x);
    EXPECT_EQ(item->y, c.item.y);
    EXPECT_EQ(item->z, kYardZ);
    // A field that was not announced must read 0, the amount too: a single item has amount 0 here,
    // not 1.
    EXPECT_EQ(item->amount, c.item.amount.value_or(0));
    EXPECT_EQ(item->stackOffset, c.item.increment.value_or(0));
    EXPECT_EQ(item->direction, c.item.direction.value_or(0));
    EXPECT_EQ(item->hue, c.item.hue.value_or(0));
    EXPECT_EQ(item->flags, c.item.flags.value_or(0));
  }
}

TEST_F(ItemPackets, TheServersBoatsBecomeTheBoatModels) {
  // The first four multis are exchanged for another model; 0x4010 stands for the rest and keeps
  // its own number. The multi's number doubles as the item's serial, which keeps the five apart.
  const std::pair<uint16_t, uint16_t> kBoats[] = {
      {0x4000, 0x3EDD}, {0x4001, 0x3E5A}, {0x4002, 0x3EE2}, {0x4003, 0x3E6C}, {0x4010, 0x4010}};
  std::vector<Bytes> packets;
  for (const auto& [multi, model] : kBoats) packets.push_back(testshard::WorldItemPacket(Lying(multi, multi, 20, 20)));
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Deliver(packets));
  // The line is printed for each of the five, including 0x4010, whose number does not change.
  EXPECT_EQ(nettest::Count(testing::internal::GetCapturedStderr(), "BOAT!!!!!\n"), 5u);
  for (const auto& [multi, model] : kBoats) EXPECT_EQ(pDynamicObjectList.Get(multi)->tileId, model) << multi;
}

TEST_F(ItemPackets, ACorpseIsACharacterAndAnItem) {
  // For art 0x2006 the amount field carries the body, not a count. The same serial then stands in
  // both the character list and the item list.
  WorldItem corpse = Lying(0x40000200, 0x2006, kStartX + 1, kStartY);
  corpse.amount = 0x191;  // the body
  corpse.hue = 0x8021;
  corpse.direction = 5;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(Deliver({testshard::WorldItemPacket(corpse)}));
  // The hue is printed after its top bit is dropped: 0x8021 becomes 0x21, which is 33.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Corpse hue: 33\n");
  const cCharacter* body = pCharacterList.Get(corpse.serial);
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->corpse);
  EXPECT_EQ(body->body, 0x191);
  EXPECT_EQ(body->hue, 0x21);
  EXPECT_EQ(body->direction, 5);
  // The facing is in degrees, 45 to a direction: 5 * 45 = 225.
  EXPECT_EQ(body->facing, 225);
  EXPECT_EQ(body->x, kStartX + 1);
  ASSERT_NE(pDynamicObjectList.Get(corpse.serial), nullptr);
  EXPECT_EQ(pDynamicObjectList.Get(corpse.serial)->tileId, 0x2006u);

  // Deleting the corpse takes both.
  ASSERT_TRUE(Deliver({testshard::DeletePacket(corpse.serial)}));
  EXPECT_EQ(pCharacterList.Get(corpse.serial), nullptr);
  EXPECT_EQ(pDynamicObjectList.Get(corpse.serial), nullptr);
}

TEST_F(ItemPackets, AHouseStandsInItsBlocksOnceHoweverOftenItComes) {
  // The house reaches three cells each way, so from this middle it covers x 137 to 143 and y 57 to
  // 63 and stays within one block. All its parts then show up in the count.
  constexpr int kX = 140, kY = 60;
  const size_t parts = pMultisLoader->GetMulti(DemoWorld::kHouseMulti).size();
  const size_t before = StaticsAround(kX - 3, kY - 3, kX + 3, kY + 3);
  // World item art from 0x4000 up names a multi: the rest of the number is its index.
  const WorldItem house = Lying(0x40000300, 0x4000 + DemoWorld::kHouseMulti, kX, kY);
  ASSERT_TRUE(Deliver({testshard::WorldItemPacket(house)}));
  EXPECT_EQ(StaticsAround(kX - 3, kY - 3, kX + 3, kY + 3), before + parts);
  // Its roof stands over its floor, 20 above it.
  EXPECT_EQ(pMapbuffer->GetBlock(kX / 8, kY / 8)->GetRoofZ(kYardZ, kX % 8, kY % 8), kYardZ + 20);

  // First the known house comes again, then it is deleted and comes anew. The sum must stay at one
  // set of parts after both; parts laid twice or left behind by the delete would raise it.
  ASSERT_TRUE(Deliver({testshard::WorldItemPacket(house)}));
  ASSERT_TRUE(Deliver({testshard::DeletePacket(house.serial), testshard::WorldItemPacket(house)}));
  EXPECT_EQ(StaticsAround(kX - 3, kY - 3, kX + 3, kY + 3), before + parts);
  EXPECT_NE(pDynamicObjectList.Get(house.serial), nullptr);
}

TEST_F(ItemPackets, AHouseAtTheMapsWesternEdgeLeavesOutThePartsBeyondIt) {
  // The house's parts reach three cells west of its middle: two columns lie beyond x 0.
  const size_t parts = pMultisLoader->GetMulti(DemoWorld::kHouseMulti).size();
  const size_t before = StaticsAround(0, 57, 7, 63);
  ASSERT_TRUE(Deliver({testshard::WorldItemPacket(Lying(0x40000301, 0x4000 + DemoWorld::kHouseMulti, 1, 60))}));
  // With its middle at x 1 the house would span x -2 to 4. The columns at -2 and -1 hold 14 parts
  // each, so 28 are left out.
  EXPECT_EQ(StaticsAround(0, 57, 7, 63), before + parts - 2 * 14);
  // The easternmost part stands at 1 + 3 = 4. A part from beyond the edge that wrapped round into
  // the block would show up at 6 or 7.
  for (const cStaticObject& part : pMapbuffer->GetBlock(0, 7)->Statics()) EXPECT_LE(part.x, 4);
}

TEST_F(ItemPackets, ADeletedItemLeavesTheEquipmentThatNamedIt) {
  testshard::Mobile mobile;
  mobile.serial = 0x5678;
  mobile.x = kStartX, mobile.y = kStartY + 2, mobile.z = kYardZ;
  mobile.equipment = {{0x40000001, kShirt.item, kShirt.layer, {}},
                      {0x40000002, kSword.item, kSword.layer, {}}};
  ASSERT_TRUE(Deliver({testshard::MobilePacket(mobile), testshard::DeletePacket(0x40000001)}));
  const cCharacter* character = pCharacterList.Get(0x5678);
  EXPECT_EQ(character->equipment.count(kShirt.layer), 0u);
  EXPECT_EQ(character->equipment.count(kSword.layer), 1u);
  EXPECT_EQ(pDynamicObjectList.Get(0x40000001), nullptr);
  // The first serial is the mobile itself, so the pointer above must not be used after this. The
  // second names nothing this test has sent, and deleting it must do no harm.
  ASSERT_TRUE(Deliver({testshard::DeletePacket(0x5678), testshard::DeletePacket(0x7777)}));
  EXPECT_EQ(pCharacterList.Get(0x5678), nullptr);
}

TEST_F(ItemPackets, AWornItemDressesAKnownMobileAndLeavesItsContainer) {
  testshard::Mobile mobile;
  mobile.serial = 0x5678;
  mobile.x = kStartX, mobile.y = kStartY + 2, mobile.z = kYardZ;
  ContainerItem shirt{0x40000001, kShirt.item, 1, 40, 50, kBackpack, 0};
  ASSERT_TRUE(Deliver({testshard::MobilePacket(mobile), testshard::AddToContainerPacket(shirt)}));
  // Drops the message about the shirt entering the backpack, so that the next pump holds only what
  // the worn items cause.
  Pump();
  // Only the first packet may take effect. The second names a mobile that was never sent, the
  // third an art number, 0xC000, that is refused; neither may leave an item or touch the
  // equipment.
  ASSERT_TRUE(Deliver({testshard::WornItemPacket(0x40000001, kShirt.item, 0xF0, 0x5678, 0x22),
                       testshard::WornItemPacket(0x40000009, kShirt.item, 5, 0x9999, 0),
                       testshard::WornItemPacket(0x4000000A, 0xC000, 5, 0x5678, 0)}));
  Texts heard = Pump();
  // The order of the two messages is not part of the check. 13 goes to the container the shirt
  // left, 15 to its wearer: 22136 is 0x5678.
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (Texts{"13(" + std::to_string(kBackpack) + ")", "15(22136)"}));
  const cCharacter* character = pCharacterList.Get(0x5678);
  ASSERT_EQ(character->equipment.size(), 1u);
  EXPECT_EQ(EquipmentText(character->equipment.at(0xF0)), "240:40000001,34,901,1517");  // any layer byte is kept
  const cDynamicObject* item = pDynamicObjectList.Get(0x40000001);
  EXPECT_EQ(item->kind, cDynamicObject::kWorn);
  EXPECT_EQ(item->parent, 0x5678u);
  EXPECT_EQ(pDynamicObjectList.Get(0x40000009), nullptr);
  EXPECT_EQ(pDynamicObjectList.Get(0x4000000A), nullptr);
}

TEST_F(ItemPackets, ContainersOpenFillAndGrow) {
  constexpr uint32_t kChest = 0x40002000;
  ASSERT_TRUE(Deliver({testshard::OpenContainerPacket(kBackpack, 0x3C)}));
  EXPECT_EQ(TakeEvents(), Events{"net_opencontainer(" + std::to_string(kBackpack) + ",60)"});

  // Each container's view hears of its contents before the script does.
  static Texts order;
  // A static outlives the test body, so a repeated run in the same process would otherwise start
  // with the old entries.
  order.clear();
  // Pumping inside the callback shows what was already queued when the script is called: a message
  // sent only afterwards would be missing before its callback entry.
  pClient->OnContainerContent = [](uint32_t container) {
    for (const std::string& message : Pump()) order.push_back(message);
    order.push_back("callback(" + std::to_string(container) + ")");
  };
  // The chest's two items have the backpack's between them, yet each container must be announced
  // once. The chest comes first, as it does in the packet, although its serial is the higher one.
  const std::vector<ContainerItem> items = {{0x40000011, DemoWorld::kBarrel, 2, 10, 20, kChest, 0x10},
                                            {0x40000012, DemoWorld::kChest, 1, 30, 40, kBackpack, 0},
                                            {0x40000013, DemoWorld::kBrazier, 9, 50, 60, kChest, 0x20}};
  ASSERT_TRUE(Deliver({testshard::ContainerContentsPacket(items)}));
  const std::string chest = std::to_string(kChest), backpack = std::to_string(kBackpack);
  EXPECT_EQ(order, (Texts{"13(" + chest + ")", "callback(" + chest + ")", "13(" + backpack + ")",
                          "callback(" + backpack + ")"}));
  for (const ContainerItem& sent : items) {
    const cDynamicObject* item = pDynamicObjectList.Get(sent.serial);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, cDynamicObject::kInContainer);
    EXPECT_EQ(item->parent, sent.container);
    EXPECT_EQ(item->tileId, sent.art);
    EXPECT_EQ(item->amount, sent.amount);
    EXPECT_EQ(item->x, sent.x);
    EXPECT_EQ(item->y, sent.y);
    EXPECT_EQ(item->hue, sent.hue);
  }

  ASSERT_TRUE(Deliver({testshard::AddToContainerPacket({0x40000014, DemoWorld::kBarrel, 1, 70, 80, kChest, 0})}));
  // One added item is told as 14 with the container and the item, not as 13 for the whole
  // contents; 1073741844 is 0x40000014.
  EXPECT_EQ(Pump(), Texts{"14(" + chest + ",1073741844)"});
  EXPECT_EQ(pDynamicObjectList.Get(0x40000014)->parent, kChest);
}

TEST_F(ItemPackets, AnItemViewShowsTheContentsAfterTheNextPump) {
  QUARN_REQUIRE_PROGRAM_WINDOW(window);  // the items' art becomes textures
  constexpr uint32_t kChest = 0x40002000;
  // The handler gets the view, but the test goes on reading it through this pointer, so the view
  // must stay in the handler until the last check.
  auto* view = new GUI::ItemContainer(10, 10, kChest);
  pGUIHandler.AddControl(view);
  ASSERT_TRUE(Deliver({testshard::ContainerContentsPacket({{0x40000011, DemoWorld::kBarrel, 1, 10, 20, kChest, 0},
                                                           {0x40000012, DemoWorld::kChest, 1, 30, 40, kBackpack, 0},
                                                           {0x40000013, DemoWorld::kBarrel, 1, 50, 60, kChest, 0}})}));
  // The items are already in the list, but the view fills only when its message is pumped.
  EXPECT_TRUE(view->Entries().empty());
  pGUIHandler.ProcessMessages();
  // Two of the three items sent: the one in the backpack belongs to another container.
  EXPECT_EQ(view->Entries().size(), 2u);
  ASSERT_TRUE(Deliver({testshard::AddToContainerPacket({0x40000014, DemoWorld::kChest, 1, 70, 80, kChest, 0})}));
  pGUIHandler.ProcessMessages();
  ASSERT_EQ(view->Entries().size(), 3u);
  EXPECT_EQ(view->Entries().at(0x40000014)->x, 70);
}

TEST_F(ItemPackets, ACorpsesContentsDressItAsTheCorpseEquipmentSaid) {
  WorldItem corpse = Lying(0x40000200, 0x2006, kStartX + 1, kStartY);
  corpse.amount = 0x190;
  // The order matters: the corpse must exist, then the layers are noted by serial, and only the
  // contents bring the art and hue that the equipment needs. The shirt is named twice, for layers
  // 5 and 7, and the barrel not at all.
  ASSERT_TRUE(Deliver({testshard::WorldItemPacket(corpse),
                       testshard::CorpseEquipmentPacket(corpse.serial, {{5, 0x40000021}, {1, 0x40000022}, {7, 0x40000021}}),
                       testshard::ContainerContentsPacket({{0x40000021, kShirt.item, 1, 10, 10, corpse.serial, 3},
                                                           {0x40000022, kSword.item, 1, 20, 20, corpse.serial, 0},
                                                           {0x40000023, DemoWorld::kBarrel, 1, 30, 30, corpse.serial, 0}})}));
  const cCharacter* body = pCharacterList.Get(corpse.serial);
  std::vector<std::string> equipment;
  for (const auto& [layer, entry] : body->equipment) equipment.push_back(EquipmentText(entry));
  // An item keeps the first layer named for it.
  EXPECT_EQ(equipment, (Texts{"1:40000022,0,904,f5e", "5:40000021,3,901,1517"}));
  // Dressing the corpse leaves the item in its container; it does not become a worn one.
  EXPECT_EQ(pDynamicObjectList.Get(0x40000021)->kind, cDynamicObject::kInContainer);
  // The noted layers are a global list, used up by the contents, the second entry for the shirt
  // included, so none can reach a later corpse.
  EXPECT_TRUE(netCorpseEquipment.empty());
}

TEST_F(ItemPackets, ASpellbooksScrollsAreItsSpells) {
  constexpr uint32_t kBook = 0x40000400;
  // The book must be a known item before its contents come: its art, 3834, appears in the event,
  // and the contents packet does not carry it.
  ASSERT_TRUE(Deliver({testshard::AddToContainerPacket({kBook, DemoWorld::kSpellbook, 1, 5, 5, kBackpack, 0})}));
  TakeEvents();
  ASSERT_TRUE(Deliver({testshard::ContainerContentsPacket({{0x40000401, 0x1F2D, 1, 0, 0, kBook, 0},
                                                           {0x40000402, 0x1F36, 1, 0, 0, kBook, 0},
                                                           {0x40000403, DemoWorld::kBarrel, 1, 0, 0, kBackpack, 0}})}));
  // The eight numbers are a mask with one bit for each spell, counted from art 0x1F2D. That scroll
  // is bit 0 of the first byte, value 1; 0x1F36 is 9 further on, so bit 1 of the second byte,
  // value 2.
  EXPECT_EQ(TakeEvents(), Events{"net_spellbookdisplay(" + std::to_string(kBook) + ",3834) 1 2 0 0 0 0 0 0"});
  // Neither scroll becomes an item, nor does the barrel, although it names the backpack: it shares
  // the packet with the book's scrolls.
  for (uint32_t serial : {0x40000401u, 0x40000402u, 0x40000403u}) EXPECT_EQ(pDynamicObjectList.Get(serial), nullptr);
  EXPECT_EQ(netOldSpellbook, 1);
  // A marker that the scrolls would overwrite with 1; it must still be there after a packet that
  // brings the mask itself.
  netOldSpellbook = 2;

  // A newer server sends the mask itself; the book keeps its own art.
  ASSERT_TRUE(Deliver({testshard::SpellbookPacket(kBook, 0x2253, {0xFF, 0, 0, 0, 0, 0, 0, 0x80})}));
  EXPECT_EQ(TakeEvents(), Events{"net_spellbookdisplay(" + std::to_string(kBook) + ",8787) 255 0 0 0 0 0 0 128"});
  EXPECT_EQ(netOldSpellbook, 2);
}

TEST_F(ItemPackets, PropertiesBecomeTooltipLinesAndAnOldRevisionIsAskedFor) {
  AOSTOOLTIPS = 1;
  constexpr uint32_t kItem = 0x40000500;
  // A tab parts the arguments of one property, so this string fills two places in the text: "a and
  // b".
  const Bytes arguments = testshard::Ucs2LittleEndian("a\tb");
  ASSERT_TRUE(Deliver({testshard::WorldItemPacket(Lying(kItem, DemoWorld::kChest, kStartX, kStartY + 3)),
                       testshard::PropertiesPacket(kItem, 5, {{1000006, arguments}, {1000002, {}}})}));
  const cDynamicObject* item = pDynamicObjectList.Get(kItem);
  EXPECT_EQ(item->tooltipLines, (Texts{"a and b", "a tree"}));
  EXPECT_EQ(item->tooltipRevision, 5u);

  // The revision equals the one stored, so the lines are current and nothing is asked.
  ASSERT_TRUE(Deliver({testshard::PropertyRevisionPacket(kItem, 5)}));
  EXPECT_TRUE(Replies().empty());
  ASSERT_TRUE(Deliver({testshard::PropertyRevisionPacket(kItem, 6)}));
  ASSERT_EQ(Replies().size(), 1u);
  // A request of 9 bytes: the id, the length in two, the subcommand 0x10 in two and the item's
  // serial in four.
  EXPECT_EQ(Replies()[0].bytes, nettest::Hex("BF 0009 0010 40000500"));

  // Properties of a mobile; with tooltips off nothing changes.
  ASSERT_TRUE(Deliver({testshard::PropertiesPacket(kPlayer, 9, {{1000000, testshard::Ucs2LittleEndian("Tester")}})}));
  EXPECT_EQ(pClient->GetPlayerCharacter()->tooltipLines, Texts{"Welcome to the demo world, Tester!"});
  AOSTOOLTIPS = 0;
  ASSERT_TRUE(Deliver({testshard::PropertiesPacket(kItem, 7, {{1000002, {}}})}));
  // The packet carried revision 7; a 5 here shows it was passed over entirely.
  EXPECT_EQ(item->tooltipRevision, 5u);
}

TEST_F(ItemPackets, ARefusedDragAndUnhandledSubcommandsReachNothingElse) {
  static int rejected = 0;
  // The lambda captures nothing and so counts in a static, which has to be reset for a repeated
  // run.
  rejected = 0;
  pClient->OnDragReject = [] { ++rejected; };
  Bytes other = testshard::MapChangePacket(0);
  // Bytes 3 and 4 hold the subcommand, after the id and the two bytes of length. Changing the low
  // one gives a well-formed packet of another kind.
  other[4] = 0x14;  // a context menu, which this client does not read here
  ASSERT_TRUE(Deliver({testshard::DragRejectPacket(5), other}));
  EXPECT_EQ(rejected, 1);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_TRUE(Replies().empty());
}

}  // namespace
