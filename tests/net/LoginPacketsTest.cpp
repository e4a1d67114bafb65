// The server's packets of the login road on the fake network: what the client keeps of them,
// what it raises, and how far it trusts their counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "Logger.h"
#include "NetTestSupport.h"
#include "csl/host/CSLHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "support/EventScript.h"
#include "testshard/ShardPackets.h"

using nettest::Count;
using nettest::Hex;
using nettest::Join;
using nettest::Padded;
using testshard::Bytes;

// Found by argument lookup, so in the namespace of ListEntry.
bool operator==(const ListEntry& a, const ListEntry& b) { return a.id == b.id && a.name == b.name; }
// GoogleTest finds this overload by argument lookup and uses it when a comparison of entry lists
// fails, so the message shows ids and names instead of raw bytes.
void PrintTo(const ListEntry& entry, std::ostream* out) { *out << "(" << entry.id << ", \"" << entry.name << "\")"; }

namespace {

// The handlers below are plain functions with no state of their own, so they record here. SetUp
// empties the list, and a test that sends a preparing packet first clears it again before the step
// it checks.
std::vector<std::string> gEvents;

// The count is whatever the client passes to its handler. A packet that claims 300 shards but
// carries two must give "servers 2".
void RecordServers(int count) { gEvents.push_back("servers " + std::to_string(count)); }
void RecordCharacters(int count) { gEvents.push_back("characters " + std::to_string(count)); }
// The player values the start handler sees.
void RecordStart() {
  // The values are read through pClient while the handler runs, so the text shows what the client
  // held at the moment it raised the start, not what it holds after the packet.
  gEvents.push_back("start " + std::to_string(pClient->GetPlayerSerial()) + " " + std::to_string(pClient->GetPlayerX()) +
                    "," + std::to_string(pClient->GetPlayerY()) + "," + std::to_string(pClient->GetPlayerZ()) + " " +
                    std::to_string(pClient->GetDirection()));
}

// Each test gets a fresh client on the fake network with recording handlers. Tests hand packets to
// Receive, then compare the client's lists, gEvents and network.sent.
class LoginPackets : public nettest::ReplacedClientTest {
 protected:
  void SetUp() override {
    nettest::ReplacedClientTest::SetUp();
    gEvents.clear();
    ReplaceClient(new cClient(nettest::RecordError));
    pClient->OnServerList = RecordServers;
    pClient->OnCharList = RecordCharacters;
    pClient->OnStartGame = RecordStart;
    // Anything sent while the client was being made is dropped here, so that a test can compare
    // the whole of network.sent with the answers to its own packets.
    network.sent.clear();
  }
  void TearDown() override {
    // The character list is global and a login confirmation adds the player to it, so it would
    // otherwise carry over into the next test.
    pCharacterList.Clear();
    nettest::ReplacedClientTest::TearDown();
  }

  // Delivers the packets and a ping after them, and returns what the client logged. The ping's
  // answer shows that the stream went on.
  std::string Receive(std::vector<Bytes> packets) {
    // All packets go out as one run of bytes and are handled by a single Poll, so a client that
    // misjudges the length of one packet also misreads those behind it.
    Bytes stream;
    packets.push_back(testshard::PingPacket(0x42));
    for (const Bytes& packet : packets) stream.insert(stream.end(), packet.begin(), packet.end());
    network.Deliver(stream);
    // The capture covers Poll alone, so the returned log holds nothing from making the client or
    // from delivering the bytes.
    testing::internal::CaptureStderr();
    pClient->Poll();
    const std::string log = testing::internal::GetCapturedStderr();
    // Only the last two bytes are compared, because other answers such as the client version may
    // come before the ping's. With fewer than two bytes sent, the empty value makes the check fail
    // instead of reaching before the start of the vector.
    EXPECT_EQ(network.sent.size() >= 2 ? Bytes(network.sent.end() - 2, network.sent.end()) : Bytes(), Hex("73 42"))
        << "the stream did not go on after the packets";
    return log;
  }

  // Builds the exact line expected for a packet that ends too early. The offset is where the first
  // field that does not fit would begin, and the packet must not be empty because its first byte
  // is printed as the id.
  static std::string ShortPacketLine(const Bytes& packet, size_t offset) {
    char line[128];
    snprintf(line, sizeof(line), "NET | Packet 0x%02X (%zu bytes) ended before its field at offset %zu\n", packet[0],
             packet.size(), offset);
    return line;
  }
};

// The shard's lists as the wire lays them out, so that the shard and the client cannot share
// one misreading.
TEST(ShardListPackets, AreLaidOutAsTheWireHasThem) {
  // The length 0x2E is 46: a header of 6 bytes and one shard of 40, which is 2 for the id, 32 for
  // the name and 6 more.
  EXPECT_EQ(testshard::ShardListPacket({{0x0102, "Ab"}}),
            Join({Hex("A8 002E 5D 0001 0102"), Padded("Ab", 32), Hex("00 00 01 00 00 7F")}));
  // The 7 replaces the true slot count of one, while -1 for the cities writes the real count. The
  // length follows what is carried: 4 + 60 + 1 + 63 = 128, or 0x80.
  EXPECT_EQ(testshard::CharacterListPacket({{"Iolo"}, 7, {{3, "Yew", "Inn"}}, -1}),
            Join({Hex("A9 0080 07"), Padded("Iolo", 60), Hex("01 03"), Padded("Yew", 31), Padded("Inn", 31)}));
  // The update ends after its slots: the city given here is not written, and the length is 4 + 60
  // = 64, or 0x40.
  EXPECT_EQ(testshard::CharacterListUpdatePacket({{"Iolo"}, -1, {{3, "Yew", "Inn"}}, -1}),
            Join({Hex("86 0040 01"), Padded("Iolo", 60)}));
}

// These three names fill their fields to the last byte, leaving no room for a closing zero. A
// reader that looks for one would run on into the bytes behind the name.
const std::string kFullShardName(32, 'S');
const std::string kFullSlotName(30, 'N');
const std::string kFullCityName(31, 'C');

TEST_F(LoginPackets, TheShardListIsKeptAndReplacedByTheNext) {
  // The ids 0, 7, 2 are neither in order nor equal to the positions, so the test shows that ids
  // and order are kept as sent. The last name is three characters too long and must come out as
  // its first 32.
  EXPECT_EQ(Receive({testshard::ShardListPacket({{0, "A"}, {7, "B"}, {2, kFullShardName + "cut"}})}), "");
  EXPECT_EQ(pClient->Servers(), (std::vector<ListEntry>{{0, "A"}, {7, "B"}, {2, kFullShardName}}));
  Receive({testshard::ShardListPacket({{1, "Other"}})});
  EXPECT_EQ(pClient->Servers(), (std::vector<ListEntry>{{1, "Other"}}));
  EXPECT_EQ(gEvents, (std::vector<std::string>{"servers 3", "servers 1"}));
}

TEST_F(LoginPackets, AShardCountBeyondThePacketStopsAtTheLastWholeShard) {
  // The second argument is the count written into the packet: 300 claimed, two carried.
  const Bytes packet = testshard::ShardListPacket({{0, "A"}, {1, "B"}}, 300);
  // Two whole shards end at 6 + 2 * 40 = 86, which is also the packet's size, so the third shard's
  // first field is the one reported missing.
  EXPECT_EQ(Receive({packet}), ShortPacketLine(packet, 6 + 2 * 40));
  EXPECT_EQ(pClient->Servers(), (std::vector<ListEntry>{{0, "A"}, {1, "B"}}));
  EXPECT_EQ(gEvents, std::vector<std::string>{"servers 2"});
}

// One character list packet and what the client must hold after it. In the list, a count of -1
// writes the true number and any other value is written as it stands.
struct ListCase {
  const char* name;
  bool update;  // 0x86 instead of 0xA9
  testshard::CharacterList list;
  // The ids are slot numbers counted from 0. Empty slots give no entry but still use up their
  // number.
  std::vector<ListEntry> characters;
  // For an update these are the cities of the list before it, since an update brings none.
  std::vector<ListEntry> cities;
  size_t shortAt;  // the offset the log names; 0: nothing is logged
};

std::vector<ListCase> ListCases() {
  // Names in slots 0 and 3 with gaps around them, so a client that numbered only the filled slots
  // would give Dupre 1 instead of 3. Unlike slots, cities with an empty name are kept, as
  // SevenSlots shows.
  const std::vector<std::string> five = {"Iolo", "", "", "Dupre", ""};
  return {
      {"FiveSlots", false, {five, -1, {{0, "Yew", "Inn"}, {3, "Minoc", "Bank"}}, -1},
       {{0, "Iolo"}, {3, "Dupre"}}, {{0, "Yew"}, {3, "Minoc"}}, 0},
      {"SixSlots", false, {{"", "", "", "", "", "Shamino"}, -1, {{1, "Vesper", ""}}, -1},
       {{5, "Shamino"}}, {{1, "Vesper"}}, 0},
      {"SevenSlots", false, {{"Iolo", "", "", "", "", "", "Jaana"}, -1, {{0, "", ""}, {1, "Trinsic", ""}}, -1},
       {{0, "Iolo"}, {6, "Jaana"}}, {{0, ""}, {1, "Trinsic"}}, 0},
      {"CountZeroMeansFive", false, {five, 0, {{4, "Britain", ""}}, -1},
       {{0, "Iolo"}, {3, "Dupre"}}, {{4, "Britain"}}, 0},
      {"NamesFillTheirFields", false, {{"", kFullSlotName, "", "", ""}, -1, {{2, kFullCityName, kFullCityName}}, -1},
       {{1, kFullSlotName}}, {{2, kFullCityName}}, 0},
      {"MoreSlotsThanThePacketHolds", false, {{"Iolo", "", "Dupre"}, 9, {}, 0},
       {{0, "Iolo"}, {2, "Dupre"}}, {}, 4 + 3 * 60},
      {"MoreCitiesThanThePacketHolds", false, {five, -1, {{0, "Yew", ""}, {1, "Minoc", ""}}, 200},
       {{0, "Iolo"}, {3, "Dupre"}}, {{0, "Yew"}, {1, "Minoc"}}, 4 + 5 * 60 + 1 + 2 * 63},
      {"UpdateOfFiveSlots", true, {five, -1, {}, -1}, {{0, "Iolo"}, {3, "Dupre"}}, {{9, "Moonglow"}}, 0},
      {"UpdateOfSevenSlots", true, {{"", "", "", "", "", "", "Jaana"}, -1, {}, -1}, {{6, "Jaana"}}, {{9, "Moonglow"}},
       0},
      {"UpdateWithMoreSlotsThanItHolds", true, {five, 6, {}, -1}, {{0, "Iolo"}, {3, "Dupre"}}, {{9, "Moonglow"}},
       4 + 5 * 60},
  };
}

class CharacterLists : public LoginPackets, public testing::WithParamInterface<ListCase> {};

// Each case follows a list whose one city an update must leave in place.
TEST_P(CharacterLists, SlotsAndCitiesComeOutWhereThePacketPutsThem) {
  const ListCase& c = GetParam();
  Receive({testshard::CharacterListPacket({{"Old"}, -1, {{9, "Moonglow", "Inn"}}, -1})});
  // The preparing list has raised an event of its own, which must not count towards the single one
  // expected below.
  gEvents.clear();
  const Bytes packet =
      c.update ? testshard::CharacterListUpdatePacket(c.list) : testshard::CharacterListPacket(c.list);
  EXPECT_EQ(Receive({packet}), c.shortAt ? ShortPacketLine(packet, c.shortAt) : "");
  EXPECT_EQ(pClient->Characters(), c.characters);
  EXPECT_EQ(pClient->StartLocations(), c.cities);
  // Exactly one event is expected, even for a packet that ends early, and its number is that of
  // the kept characters, not of the slots.
  EXPECT_EQ(gEvents, std::vector<std::string>{"characters " + std::to_string(c.characters.size())});
}

// The case name becomes part of the test's name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(LoginPackets, CharacterLists, testing::ValuesIn(ListCases()),
                         [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(LoginPackets, ChoosingAShardOrACharacterEmptiesTheSessionListsAndDeletingDoesNot) {
  Receive({testshard::ShardListPacket({{0, "A"}}),
           testshard::CharacterListPacket({{"Iolo"}, -1, {{0, "Yew", ""}}, -1})});
  ASSERT_EQ(pClient->Characters().size(), 1u);
  // The entry stays after the request; in these tests the character list changes through a list
  // packet from the server or through a choice.
  pClient->DeleteCharacter(0);
  EXPECT_EQ(pClient->Characters().size(), 1u);
  pClient->SelectCharacter(0);
  EXPECT_TRUE(pClient->Characters().empty());
  // Choosing a character empties the characters but leaves the start cities.
  EXPECT_EQ(pClient->StartLocations(), (std::vector<ListEntry>{{0, "Yew"}}));

  Receive({testshard::ShardListPacket({{0, "A"}}), testshard::CharacterListPacket({{"Iolo"}, -1, {}, -1})});
  pClient->SelectServer(0);
  EXPECT_TRUE(pClient->Servers().empty());
  EXPECT_TRUE(pClient->Characters().empty());
}

// Writes through the client's own log, so that the script's lines and the client's end up in one
// captured text and their order can be compared.
ZString Note(ZCsl* csl) {
  const ZString text = csl->get("text");
  pLog.WriteString(std::string(text.text(), static_cast<size_t>(text.length())));
  return ZString();
}

// Each refusal is logged first, then the script hears its code.
TEST_F(LoginPackets, RefusalsReachTheScriptsErrorHandlerAfterTheirLogLines) {
  testsupport::EventScript script("var net_error(const code) { note(\"net_error \" | code); }\n",
                                  {{"note(const text)", Note}}, {"net_error"});
  pCSLHandler.InstallNetHandlers();
  const std::string log = Receive({Hex("82 00"), Hex("82 01"), Hex("82 02"), Hex("82 03"), Hex("82 09"),
                                   testshard::WorldErrorPacket(5)});
  // Reasons 0 to 3 reach the script as the reason plus 5, so 3 becomes 8. The unlisted reason 9
  // and the world error both arrive as 0.
  EXPECT_EQ(log,
            "Login Denied: 0\n\nnet_error 5\n"
            "Login Denied: 1\n\nnet_error 6\n"
            "Login Denied: 2\n\nnet_error 7\n"
            "Login Denied: 3\n\nnet_error 8\n"
            "Login Denied: 9\n\nnet_error 0\n"
            "World entering Error: 5\n\nnet_error 0\n");
}

// The arguments are serial, body, x, y, z and direction. The negative z shows whether the client
// keeps the sign.
const Bytes kConfirm = testshard::LoginConfirmPacket(0x1234, 0x190, 1500, 1000, -5, 3);

TEST_F(LoginPackets, ThePlayerEntersTheWorldAndTheStartSeesTheValuesOfTheLoginBefore) {
  EXPECT_EQ(Receive({kConfirm}), "Client identificated as: 4.0.10a\n");
  EXPECT_TRUE(pClient->Started());
  const cCharacter* player = pCharacterList.Get(0x1234);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->body, 0x190);
  EXPECT_EQ(player->x, 1500);
  EXPECT_EQ(player->y, 1000);
  EXPECT_EQ(player->z, -5);
  EXPECT_EQ(player->direction, 3);
  // Facing is the direction in degrees, 45 for each step: 3 * 45 = 135.
  EXPECT_EQ(player->facing, 135);
  EXPECT_EQ(pClient->GetPlayerSerial(), 0x1234u);
  EXPECT_EQ(pClient->GetPlayerX(), 1500);
  EXPECT_EQ(pClient->GetPlayerY(), 1000);
  EXPECT_EQ(pClient->GetPlayerZ(), -5);
  EXPECT_EQ(pClient->GetDirection(), 3);
  // The start is raised before the client takes over the values of the confirmation, so the
  // handler of a fresh client sees zeros although the getters above already give the new ones.
  EXPECT_EQ(gEvents, std::vector<std::string>{"start 0 0,0,0 0"});
  // The length 0x000B is 11: 3 bytes of header, 7 characters and a closing zero. The last two
  // bytes answer the ping of Receive.
  EXPECT_EQ(network.sent, Hex("BD 00 0B 34 2E 30 2E 31 30 61 00 73 42"));  // "4.0.10a"
}

TEST_F(LoginPackets, NoClientVersionIsSentWhenItIsNone) {
  // This value suppresses both the log line and the version packet, so the ping's answer is all
  // that is sent.
  CLIENT_IDENTIFICATION = "none";
  EXPECT_EQ(Receive({kConfirm}), "");
  EXPECT_EQ(network.sent, Hex("73 42"));
}

// A pause may come before the confirmation; the script hears of the start once. Everything
// else of a confirmation happens every time.
TEST_F(LoginPackets, TheGameStartsOnceWhateverStartsIt) {
  const Bytes later = testshard::LoginConfirmPacket(0x5678, 0x191, 10, 20, 30, 4);
  struct Case {
    const char* name;
    std::vector<Bytes> packets;
    // The serial the client must hold at the end. It stays 0 after a pause alone, which names no
    // player.
    uint32_t player;
  } cases[] = {
      {"pause then confirmation", {testshard::PausePacket(1), kConfirm}, 0x1234},
      {"confirmation alone", {kConfirm}, 0x1234},
      {"pause alone", {testshard::PausePacket(1)}, 0},
      {"two confirmations", {kConfirm, later}, 0x5678},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whether the game has started is kept by the client, so each case needs a new one, and with
    // it the start handler has to be set again.
    ReplaceClient(new cClient(nettest::RecordError));
    pClient->OnStartGame = RecordStart;
    gEvents.clear();
    network.sent.clear();
    Receive(c.packets);
    EXPECT_EQ(gEvents, std::vector<std::string>{"start 0 0,0,0 0"});
    EXPECT_TRUE(pClient->Started());
    EXPECT_EQ(pClient->GetPlayerSerial(), c.player);
  }
  // Only the second confirmation of the last case names this serial, so its character was added
  // even though no second start was raised.
  EXPECT_NE(pCharacterList.Get(0x5678), nullptr);
}

}  // namespace
