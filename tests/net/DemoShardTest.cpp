// The demo shard's own play: where it lets the player walk, and the record it keeps of what the
// client sent.

#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "datawriter/DemoWorld.h"
#include "net/Walking.h"
#include "testshard/ClientRecord.h"
#include "testshard/DemoCast.h"

using datawriter::DemoWorld;
using nettest::Hex;

namespace {

// The cell a step in the direction leads to.
std::pair<int, int> Ahead(int x, int y, uint8_t direction) {
  return {x + kDirectionDx[direction], y + kDirectionDy[direction]};
}

TEST(DemoShard, StepsAreRefusedAtWallsTreesTheLampPostItemsAndTheEdge) {
  const testshard::ShardWorld world =
      testshard::CastDemo(testshard::FirstCharacter(), DemoWorld::kStartX, DemoWorld::kStartY, DemoWorld::kGroundZ);
  const int door = DemoWorld::kBuildingX0 + 3, front = DemoWorld::kBuildingY1;
  struct Case {
    const char* what;
    int x, y;
    uint8_t direction;
    bool passable;
  } cases[] = {
      {"from the start to the north", DemoWorld::kStartX, DemoWorld::kStartY, 0, true},
      {"through the door", door, front + 1, 0, true},
      {"into the front wall beside the door", door + 1, front + 1, 0, false},
      {"into the west wall from outside", DemoWorld::kBuildingX0 - 1, DemoWorld::kBuildingY0 + 3, 2, false},
      {"into the lamp post", DemoWorld::kLampX + 1, DemoWorld::kLampY, 6, false},
      {"into the brazier", 91, 116, 6, false},
      {"onto the gold coins", 95, 117, 6, true},
      {"off the map", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    const auto [x, y] = Ahead(c.x, c.y, c.direction);
    EXPECT_EQ(world.Passable(x, y), c.passable) << c.what;
  }
}

// The walker never asks the client to show it inside a wall.
TEST(DemoShard, TheWalkerStepsFromCellToNeighbouringCellItMayStandOn) {
  const testshard::ShardWorld world =
      testshard::CastDemo(testshard::FirstCharacter(), DemoWorld::kStartX, DemoWorld::kStartY, DemoWorld::kGroundZ);
  const auto& round = testshard::WalkerRound();
  ASSERT_GT(round.size(), 2u);
  EXPECT_EQ(round.front(), round.back());
  for (size_t i = 1; i < round.size(); ++i) {
    const auto [x, y] = round[i];
    EXPECT_TRUE(world.Passable(x, y)) << x << "," << y;
    const int dx = x - round[i - 1].first, dy = y - round[i - 1].second;
    EXPECT_EQ(Ahead(round[i - 1].first, round[i - 1].second, testshard::StepDirection(dx, dy)), round[i]);
  }
}

testshard::ClientPacket Packet(const std::string& hex) { return {Hex(hex)}; }

// An account login of "user" with the password "secret".
std::string AccountLogin() {
  std::string hex = "80 75 73 65 72";
  for (int i = 4; i < 30; ++i) hex += " 00";
  hex += " 73 65 63 72 65 74";
  for (int i = 6; i < 30; ++i) hex += " 00";
  return hex + " 01";
}

TEST(ClientRecord, LinesNameThePacketAndItsFieldsAndNeverThePassword) {
  struct Case {
    std::string hex, line;
  } cases[] = {
      {AccountLogin(), "80 62 account_login account=\"user\""},
      {"02 82 05 00 00 00 00", "02 7 walk direction=2 run=1 sequence=5"},
      {"06 C0 00 00 01", "06 5 double_click serial=0x40000001 paperdoll=1"},
      {"08 40 00 00 07 00 5E 00 75 0C FF FF FF FF",
       "08 14 drop serial=0x40000007 x=94 y=117 z=12 container=0xFFFFFFFF"},
      // Quotes, backslashes and letters beyond ASCII are escaped.
      {"AD 00 16 00 00 64 00 03 45 4E 55 00 00 22 00 5C 00 E9 01 00 00 00",
       "AD 22 speech mode=0 hue=100 font=3 language=\"ENU\" text=\"\\\"\\\\\\xE9\\u0100\""},
      // A byte text above 0x7F is the letter of that byte.
      {"75 40 00 00 01 E9 41", "75 7 rename serial=0x40000001 name=\"\\xE9A\""},
      {"3B 00 0F 40 00 F0 00 02 1A 40 00 00 10 00 03", "3B 15 buy vendor=0x4000F000 flag=2 items=0x40000010:3"},
      {"B1 00 17 00 00 00 04 00 00 A1 D1 00 00 00 01 00 00 00 00 00 00 00 00",
       "B1 23 gump_reply serial=0x00000004 gump=41425 button=1 switches=0"},
      {"D7 00 05 01 02", "D7 5 packet bytes=D700050102"},
  };
  for (const Case& c : cases) {
    const std::string line = testshard::RecordLine(Packet(c.hex));
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(line.find("secret"), std::string::npos);
  }
}

// What the record writes, a test reads back: the id, the length and the fields, the texts
// unquoted (in UTF-8); and a line that is not a record line is refused.
TEST(ClientRecord, LinesReadBackAsTheirFields) {
  testshard::RecordEntry entry;
  ASSERT_TRUE(testshard::ParseRecordLine(
      testshard::RecordLine(Packet("AD 00 16 00 00 64 00 03 45 4E 55 00 00 68 00 22 00 E9 00 20 00 00")), &entry));
  EXPECT_EQ(entry.id, 0xAD);
  EXPECT_EQ(entry.length, 22u);
  EXPECT_EQ(entry.name, "speech");
  EXPECT_EQ(entry.fields["text"], "h\"\xC3\xA9 ");
  EXPECT_EQ(entry.fields["hue"], "100");
  ASSERT_TRUE(testshard::ParseRecordLine("55 1 packet", &entry));
  EXPECT_TRUE(entry.fields.empty());
  for (const char* bad :
       {"", "hello", "ZZ 3 walk", "02 7 walk direction", "AD 9 speech text=\"open", "AD 9 speech text=\"\\q\""}) {
    EXPECT_FALSE(testshard::ParseRecordLine(bad, &entry)) << bad;
  }
}

}  // namespace
