// The world's packets on the fake network: the shard's builders checked once against bytes
// laid out by hand, and packets cut short or claiming more than they hold, each of which costs
// one log line, stores nothing of what is missing and lets the next packet through.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Config.h"
#include "NetTestSupport.h"
#include "WorldRoad.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/MapChange.h"
#include "net/NetworkState.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "testshard/WorldPackets.h"

using datawriter::DemoWorld;
using nettest::Hex;
using nettest::Join;
using nettest::Padded;
using testshard::Bytes;

namespace {

// The cut cases below count byte offsets in packets from these same builders, so the expected
// bytes here are written out instead of computed. A builder and a client that shared one mistake
// would otherwise agree with each other.
TEST(WorldPacketLayouts, AreLaidOutAsTheWireHasThem) {
  testshard::Mobile mobile;
  mobile.serial = 0x01020304, mobile.amount = 9, mobile.body = 0x0190, mobile.x = 0x0506, mobile.y = 0x0708;
  mobile.z = -2, mobile.direction = 0x83, mobile.hue = 0x0456, mobile.flags = 0x10, mobile.notoriety = 6;
  mobile.equipment = {{0x40000001, 0x1517, 5, 0x21}, {0x40000002, 0x0F61, 1, {}}};
  // High bits announce optional fields: serial 01020304 goes out as 81020304 because an amount
  // follows, and art 1517 as 9517 because a hue follows. The second item has no hue, so its art
  // stays 0F61 and its entry is two bytes shorter. The length 0029 is 41: 21 bytes of fields,
  // entries of 9 and 7, and the 4-byte zero serial that ends the list.
  EXPECT_EQ(testshard::MobilePacket(mobile),
            Hex("78 0029 81020304 0190 0009 0506 0708 FE 83 0456 10 06 40000001 9517 05 0021 40000002 0F61 01 00000000"));
  testshard::WorldItem item;
  item.serial = 0x40000001, item.art = 0x0E40, item.amount = 3, item.x = 0x0102, item.y = 0x0304, item.z = 5;
  item.hue = 0x0021;
  // The same trick with other carriers: the serial's high bit announces the amount, and the high
  // bit of y, 0304 sent as 8304, announces the hue.
  EXPECT_EQ(testshard::WorldItemPacket(item), Hex("1A 0012 C0000001 0E40 0003 0102 8304 05 0021"));
  EXPECT_EQ(testshard::ContainerContentsPacket({{0x40000002, 0x0E77, 4, 0x10, 0x20, 0x40000003, 0x0031}}),
            Hex("3C 0018 0001 40000002 0E77 00 0004 0010 0020 40000003 0031"));
  // The argument length counts bytes, not characters, so "a" gives 0002, and its text is
  // little-endian while the numbers around it are big-endian.
  EXPECT_EQ(testshard::PropertiesPacket(0x40000001, 7, {{1000002, testshard::Ucs2LittleEndian("a")}}),
            Hex("D6 001B 0001 40000001 0000 00000007 000F4242 0002 6100 00000000"));
  testshard::Status status;
  status.serial = 0x1234, status.name = "Iolo", status.hits = 0x10, status.maxHits = 0x20, status.rename = 0xFF;
  EXPECT_EQ(testshard::StatusPacket(status), Join({Hex("11 002B 00001234"), Padded("Iolo", 30), Hex("0010 0020 FF 00")}));
  EXPECT_EQ(testshard::WalkRefusePacket(3, 0x0102, 0x0304, 6, -1), Hex("21 03 0102 0304 06 FF"));
}

// The client on the fake network with the demo world's data; its callbacks count.
class CutPackets : public nettest::ReplacedClientTest {
 protected:
  static constexpr uint32_t kPlayer = 0x1234;

  // No login is played here: the player's serial and character are put in by hand, so that packets
  // about the player find a character to change.
  void SetUp() override {
    nettest::ReplacedClientTest::SetUp();
    data_ = std::make_unique<DemoWorldData>();
    events.clear();
    testing::internal::CaptureStdout();
    ReplaceClient(new cClient(nettest::RecordError));
    testing::internal::GetCapturedStdout();
    pClient->SetPlayerSerial(kPlayer);
    pCharacterList.Add(kPlayer, 93, 115, 12, 0x190);
    pClient->OnLightLevel = [](int level) { events.push_back("light " + std::to_string(level)); };
    pClient->OnStatus = [](uint32_t serial, int type) { events.push_back("status " + std::to_string(type)); };
    pClient->OnSkills = [](int a, int b) { events.push_back("skills " + std::to_string(a)); };
    pClient->OnContainerContent = [](uint32_t c) { events.push_back("contents " + std::to_string(c)); };
    pClient->OnSpellbook = [](uint32_t, int, const uint8_t*) { events.push_back("spellbook"); };
    AOSTOOLTIPS = 1;
    // Drops whatever was sent during set-up, so a test starts with an empty record.
    network.sent.clear();
  }
  // The client goes first, while the data is still loaded; resetting data_ then empties the lists
  // and frees the game data.
  void TearDown() override {
    AOSTOOLTIPS = 0;
    testing::internal::CaptureStderr();
    ReplaceClient(nullptr);
    DeleteRetiredClients();
    testing::internal::GetCapturedStderr();
    data_.reset();
    nettest::ReplacedClientTest::TearDown();
  }

  // Delivers the packet with a light level behind it; returns what the client logged.
  std::string Receive(const Bytes& packet) {
    events.clear();
    // Both packets arrive in one piece. If the client took too many or too few bytes for the
    // first, it would lose its place in the stream and the light level would not come out as the
    // last event.
    network.Deliver(Join({packet, testshard::LightLevelPacket(7)}));
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    pClient->Poll();
    testing::internal::GetCapturedStdout();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(events.empty() || events.back() != "light 7") << "the packet after it was not handled";
    // Takes the light level's own event off again, so that callers compare just the events of the
    // packet under test.
    if (!events.empty()) events.pop_back();
    return log;
  }

  // Static because the callbacks capture nothing and so cannot reach a member of the fixture
  // object.
  static std::vector<std::string> events;
  std::unique_ptr<DemoWorldData> data_;
};

std::vector<std::string> CutPackets::events;

// A packet of variable length cut to `size` bytes, its length field saying so.
Bytes Cut(Bytes packet, size_t size) {
  packet.resize(size);
  // The length is rewritten, high byte first, so that the client sees a complete packet with too
  // little in it instead of waiting for the rest: 35 becomes 00 23. The size must be at least 3 to
  // keep the length field itself.
  packet[1] = uint8_t(size >> 8);
  packet[2] = uint8_t(size);
  return packet;
}

// A variable packet whose count or length field at `offset` claims `value`.
Bytes Claiming(Bytes packet, size_t offset, uint16_t value) {
  // The packet's own length field stays true; just the inner count or length lies.
  packet[offset] = uint8_t(value >> 8);
  packet[offset + 1] = uint8_t(value);
  return packet;
}

// Both items have a hue and the mobile no amount, which fixes the offsets the cuts rely on: 19
// bytes of fields, then entries at 19 and 28 of 9 bytes each.
testshard::Mobile Dressed() {
  testshard::Mobile mobile;
  mobile.serial = 0x5678;
  mobile.x = 95, mobile.y = 116, mobile.z = 12;
  mobile.equipment = {{0x40000001, kShirt.item, kShirt.layer, 0x21},
                      {0x40000002, kSword.item, kSword.layer, 0x22}};
  return mobile;
}

// An unknown character also gives 0, so a test that expects 0 has to check separately that the
// character exists.
size_t EquipmentOf(uint32_t serial) {
  const cCharacter* character = pCharacterList.Get(serial);
  return character ? character->equipment.size() : 0;
}

using Check = std::function<void()>;
// The events are those expected besides the light level; left empty, the packet must call none of
// the recorded callbacks.
struct CutCase {
  const char* name;
  Bytes packet;
  Check check;
  std::vector<std::string> events = {};
};

TEST_F(CutPackets, CostOneLineStoreNothingMissingAndLetTheNextPacketThrough) {
  testshard::Mobile unterminated = Dressed();
  unterminated.terminated = false;
  const Bytes mobile = testshard::MobilePacket(Dressed());
  const Bytes items = testshard::ContainerContentsPacket(
      {{0x40000011, DemoWorld::kBarrel, 1, 1, 1, 0x40001000, 0}, {0x40000012, DemoWorld::kChest, 1, 2, 2, 0x40001000, 0}});
  // The first message has no arguments, so the second one's length field lies at 15 + 6 + 4 = 25,
  // the offset claimed to be 200 below.
  const Bytes twoProperties = testshard::PropertiesPacket(
      kPlayer, 3, {{1000002, {}}, {1000006, testshard::Ucs2LittleEndian("a\tb")}});
  testshard::WorldItem lying;
  lying.serial = 0x40000020, lying.art = DemoWorld::kChest, lying.x = 95, lying.y = 116, lying.z = 12;
  lying.hue = 0x21, lying.flags = 0x80;
  testshard::Status status;
  // Type 4 together with strength, gold and luck gives the whole packet values that the cut one
  // must not deliver.
  status.serial = kPlayer, status.name = "Tester", status.hits = 50, status.maxHits = 60, status.type = 4;
  status.strength = 90, status.gold = 1000, status.luck = 30;

  const CutCase kCases[] = {
      {"a mobile cut in its fields", Cut(mobile, 12), [] { EXPECT_EQ(pCharacterList.Get(0x5678), nullptr); }},
      {"a mobile cut in its first entry", Cut(mobile, 25),
       [] {
         // The 19 bytes of fields are whole, so the mobile itself is added. Its first entry ends
         // after serial and art, at 19 + 6 = 25, and must leave neither equipment nor an item.
         EXPECT_NE(pCharacterList.Get(0x5678), nullptr);
         EXPECT_EQ(EquipmentOf(0x5678), 0u);
         EXPECT_EQ(pDynamicObjectList.Get(0x40000001), nullptr);
       }},
      {"a mobile cut before the hue of its second entry", Cut(mobile, 35),
       [] {
         // 35 is 28 + 7: the second entry has everything but its hue and is dropped whole, while
         // the complete first one stays.
         EXPECT_EQ(EquipmentOf(0x5678), 1u);
         EXPECT_EQ(pDynamicObjectList.Get(0x40000002), nullptr);
       }},
      {"a mobile without the zero serial", testshard::MobilePacket(unterminated),
       [] { EXPECT_EQ(EquipmentOf(0x5678), 2u); }},
      {"a status cut after the hits", Cut(testshard::StatusPacket(status), 42),
       [] {
         // The 42 bytes end just before the type byte, so the hits are stored, the type is
         // reported as 0 and the later values keep their zeros.
         const cCharacterStatus& s = pCharacterList.Get(kPlayer)->status;
         EXPECT_EQ(s.maxHits, 60);
         EXPECT_EQ(s.strength, 0);
         EXPECT_EQ(s.gold, 0u);
         EXPECT_EQ(s.luck, 0);
       },
       {"status 0"}},
      {"a skill list cut in its second entry", Cut(testshard::SkillsPacket(2, {{1, 10, 10, 0, 100}, {2, 20, 20, 0, 100}}), 17),
       [] {
         // With caps an entry takes 9 bytes after a header of 4, so 17 bytes hold the first skill
         // and 4 bytes of the second.
         EXPECT_EQ(pCharacterList.Get(kPlayer)->skills.size(), 1u);
         EXPECT_EQ(pCharacterList.Get(kPlayer)->skills.at(1).cap, 100);
       },
       {"skills 0"}},
      {"a skill list without its zero id", testshard::SkillsPacket(0, {{1, 10, 10, 0, 0}}, false),
       [] { EXPECT_EQ(pCharacterList.Get(kPlayer)->skills.size(), 1u); }, {"skills 0"}},
      {"one skill cut short", Cut(testshard::SkillsPacket(0xDF, {{5, 500, 500, 0, 1000}}), 10),
       [] { EXPECT_TRUE(pCharacterList.Get(kPlayer)->skills.empty()); }, {"skills 0"}},
      {"a world item cut before its flags", Cut(testshard::WorldItemPacket(lying), 16),
       [] { EXPECT_EQ(pDynamicObjectList.Get(0x40000020), nullptr); }},
      {"contents claiming three items", Claiming(items, 3, 3),
       [] {
         // The count at offset 3 says three, but the two items present are both kept. The
         // container in the event, 1073745920, is 0x40001000 in decimal.
         EXPECT_NE(pDynamicObjectList.Get(0x40000012), nullptr);
         EXPECT_EQ(pDynamicObjectList.GetItems().size(), 2u);
       },
       {"contents 1073745920"}},
      {"contents cut in the second item", Cut(items, 30),
       [] {
         // 5 bytes of header and 19 for the first item leave 6 of the second, its serial and art.
         EXPECT_NE(pDynamicObjectList.Get(0x40000011), nullptr);
         EXPECT_EQ(pDynamicObjectList.Get(0x40000012), nullptr);
       },
       {"contents 1073745920"}},
      {"properties whose arguments run past the end", Claiming(twoProperties, 25, 200),
       [] { EXPECT_EQ(pCharacterList.Get(kPlayer)->tooltipLines, std::vector<std::string>{"a tree"}); }},
      {"properties of an odd argument length",
       testshard::PropertiesPacket(kPlayer, 3, {{1000000, Join({testshard::Ucs2LittleEndian("Iolo"), Hex("21")})}}),
       [] {
         // The argument is nine bytes long, four characters and one byte over, and the line must
         // still be made.
         EXPECT_EQ(pCharacterList.Get(kPlayer)->tooltipLines,
                   std::vector<std::string>{"Welcome to the demo world, Iolo!"});
       }},
      {"properties without the zero message", testshard::PropertiesPacket(kPlayer, 3, {{1000002, {}}}, false),
       [] { EXPECT_EQ(pCharacterList.Get(kPlayer)->tooltipLines, std::vector<std::string>{"a tree"}); }},
      {"a map change without its map", Cut(testshard::MapChangePacket(1), 5), [] { EXPECT_EQ(netCurrentMap, 0); }},
      {"a spellbook cut in its mask", Cut(testshard::SpellbookPacket(0x40000400, 0x0EFA, {1, 2, 3, 4, 5, 6, 7, 8}), 20),
       [] {}},
  };
  for (const CutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cases share one client and one player, so what an earlier case stored is removed before
    // each packet.
    pCharacterList.Get(kPlayer)->skills.clear();
    pCharacterList.Get(kPlayer)->tooltipLines.clear();
    pCharacterList.Delete(0x5678);
    pDynamicObjectList.Clear();
    const std::string log = Receive(c.packet);
    // One line break means exactly one logged line: silence fails as much as repeated complaints.
    EXPECT_EQ(nettest::Count(log, "\n"), 1u) << log;
    c.check();
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(CutPackets, ACorpseEquipmentPacketShorterThanItsHeaderHasNoEntries) {
  const Bytes whole = testshard::CorpseEquipmentPacket(0x40000200, {{5, 0x40000001}});
  // 3 bytes of id and length, 4 of corpse serial, 5 for the entry and 1 closing zero; the loop's
  // bounds depend on this layout.
  ASSERT_EQ(whole.size(), 13u);
  for (size_t size = 3; size <= 7; ++size) {
    SCOPED_TRACE(size);
    netCorpseSerial = 0;
    const std::string log = Receive(Cut(whole, size));
    EXPECT_EQ(nettest::Count(log, "\n"), 1u) << log;
    // Sizes 3 to 6 break off before or inside the serial, so the 0 set above must remain. At 7 the
    // serial is complete and is stored, though no entry follows.
    EXPECT_EQ(netCorpseSerial, size == 7 ? 0x40000200u : 0u);
    EXPECT_TRUE(netCorpseEquipment.empty());
  }
  // The uncut packet is the counter-check: it logs nothing, and its entry is found under the
  // item's serial with the layer as value.
  EXPECT_EQ(Receive(whole), "");
  EXPECT_EQ(netCorpseEquipment.at(0x40000001), 5);
}

}  // namespace
