// The whole login road over real TCP against the test shard, on both relay paths, with the
// client made and its forwarders installed as quarn_connect does it and a script that records
// every event. The test makes the player's choices through the client's requests.

#include <SDL/SDL_net.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Config.h"
#include "Game.h"
#include "NetTestSupport.h"
#include "csl/host/EventForwarders.h"
#include "net/CharacterCreation.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "support/EventScript.h"
#include "testshard/LoginPlay.h"
#include "testshard/ShardPackets.h"
#include "testshard/TestShard.h"

using nettest::Hex;
using nettest::Join;
using nettest::Padded;
using testshard::Bytes;
using testsupport::EventScript;

namespace {

// The player values as the script would read them.
ZString TestPlayer(ZCsl*) {
  // Reads the client at the moment the script calls it, so the recorded text tells which values
  // are in place when the event arrives.
  const std::string values = std::to_string(pClient->GetPlayerSerial()) + " " + std::to_string(pClient->GetPlayerX()) +
                             "," + std::to_string(pClient->GetPlayerY()) + "," +
                             std::to_string(pClient->GetPlayerZ()) + " " + std::to_string(pClient->GetDirection());
  return ZString(values.c_str());
}

// The parameter picks the relay path: true for a new connection to the game server, false for
// going on over the same one.
class LoginRoad : public testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDLNet_Init(), 0); }
  static void TearDownTestSuite() { SDLNet_Quit(); }

  void SetUp() override {
    // The settings must be in place before the test connects, because the client reads them then.
    // The shard is a member and already has its port.
    SERVER = "127.0.0.1";
    PORT = shard.Port();
    LOGIN = "user";
    PASSWORD = "secret";
    CLIENT_KEY = 1;
    play.newConnection = GetParam();
    // Client and shard must agree on the relay path, so the client's setting is always the
    // opposite of the shard's newConnection.
    IS_RUNUO = play.newConnection ? 0 : 1;
    // The shard runs this while it waits, which lets both sides advance in one thread. The check
    // covers the time before the client is made and after TearDown has removed it.
    shard.SetPump([] {
      if (pClient) pClient->Poll();
    });
  }
  void TearDown() override {
    ReplaceClient(nullptr);
    DeleteRetiredClients();
    pCharacterList.Clear();
  }

  // Polls the client until the script has heard of something; false when the wait is over.
  bool PollForEvent() {
    // Earlier calls are dropped first, so call this right after sending the packet whose event is
    // awaited; an event already recorded would be lost.
    EventScript::Calls().clear();
    // Up to 5000 rounds with a pause of 1 ms each, so a missing event fails the test after some
    // five seconds instead of hanging it.
    for (int i = 0; i < 5000 && EventScript::Calls().empty(); ++i) {
      pClient->Poll();
      SDL_Delay(1);
    }
    return !EventScript::Calls().empty();
  }

  nettest::SettingsGuard settings;
  testshard::TestShard shard;
  testshard::LoginPlay play;
};

// Compares entries written as "id name", such as "1 Quarn". GoogleTest's own templates would not
// find this operator by argument lookup, so the tests write the == themselves inside EXPECT_TRUE.
bool operator==(const std::vector<ListEntry>& list, const std::vector<std::string>& texts) {
  std::vector<std::string> entries;
  for (const ListEntry& entry : list) entries.push_back(std::to_string(entry.id) + " " + entry.name);
  return entries == texts;
}

// Every field differs, so that any field out of place shows.
CharacterCreation Avatar() {
  CharacterCreation avatar;
  avatar.name = "Avatar";
  avatar.sex = 1;
  avatar.strength = 0x2A;
  avatar.dexterity = 0x2B;
  avatar.intelligence = 0x2C;
  avatar.skill1 = 0x11;
  avatar.skill2 = 0x12;
  avatar.skill3 = 0x13;
  avatar.skill1Value = 0x21;
  avatar.skill2Value = 0x22;
  avatar.skill3Value = 0x23;
  avatar.skinHue = 0x0301;
  avatar.hairStyle = 0x0302;
  avatar.hairHue = 0x0303;
  avatar.facialHairStyle = 0x0304;
  avatar.facialHairHue = 0x0305;
  avatar.startLocation = 0x0306;
  avatar.slot = 0x0307;
  avatar.pantsHue = 0x0308;
  avatar.shirtHue = 0x0309;
  return avatar;
}

TEST_P(LoginRoad, FromTheAccountToTheWorld) {
  EventScript script("var net_startgame() { record(\"net_startgame \" | test_player()); }\n",
                     {{"test_player()", TestPlayer}}, {"net_startgame"});
  pGame.Connect(ForwardNetError);
  // Installed before the shard sends its first list, so that no event passes the script by.
  pCSLHandler.InstallNetHandlers();
  ASSERT_TRUE(testshard::AcceptAccountLogin(shard)) << shard.Error();

  ASSERT_TRUE(shard.Send(testshard::ShardListPacket({{0, "A"}, {1, "B"}, {2, "C"}})));
  ASSERT_TRUE(PollForEvent());
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"net_onserverlist(3)"});
  // The second list must replace the first: the script hears 2, not 5, and only the new entries
  // remain.
  ASSERT_TRUE(shard.Send(testshard::ShardListPacket({{1, "Quarn"}, {4, "Other"}})));
  ASSERT_TRUE(PollForEvent());
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"net_onserverlist(2)"});
  EXPECT_TRUE(pClient->Servers() == (std::vector<std::string>{"1 Quarn", "4 Other"}));

  // The argument is the shard's id, not its place in the list: Quarn is first but has id 1, and
  // the packet carries 00 01.
  pClient->SelectServer(1);
  EXPECT_TRUE(pClient->Servers().empty());
  testshard::ClientPacket packet;
  ASSERT_TRUE(shard.Expect(0xA0, &packet)) << shard.Error();
  EXPECT_EQ(packet.bytes, Hex("A0 00 01"));
  ASSERT_TRUE(testshard::RelayToGameServer(shard, play)) << shard.Error();

  ASSERT_TRUE(shard.Send(
      testshard::CharacterListPacket({{"Iolo", "", "Dupre", "", ""}, -1, {{0, "Yew", "Inn"}, {1, "Minoc", ""}}, -1})));
  ASSERT_TRUE(PollForEvent());
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"net_oncharlist(2)"});
  EXPECT_TRUE(pClient->Characters() == (std::vector<std::string>{"0 Iolo", "2 Dupre"}));
  EXPECT_TRUE(pClient->StartLocations() == (std::vector<std::string>{"0 Yew", "1 Minoc"}));

  pClient->CreateCharacter(Avatar());
  ASSERT_TRUE(shard.Expect(0x00, &packet)) << shard.Error();
  // Each skill is followed by its value, as in 11 21, and the shirt's hue (0309) comes before that
  // of the pants (0308), the reverse of the order in Avatar.
  EXPECT_EQ(packet.bytes,
            Join({Hex("00 EDEDEDED FFFFFFFF 00"), Padded("Avatar", 30), Bytes(30, 0),
                  Hex("01 2A2B2C 1121 1222 1323 0301 0302 0303 0304 0305 0306 0000 0307 00000000 0309 0308")}));
  pClient->DeleteCharacter(2);
  ASSERT_TRUE(shard.Expect(0x83, &packet)) << shard.Error();
  // The slot number 2 travels in four bytes after 30 zeros; the character's name is not sent.
  EXPECT_EQ(packet.bytes, Join({Hex("83"), Bytes(30, 0), Hex("00000002 00000000")}));
  EXPECT_EQ(pClient->Characters().size(), 2u);
  pClient->SelectCharacter(0);
  ASSERT_TRUE(shard.Expect(0x5D, &packet)) << shard.Error();
  // The two text fields carry the account and its password, not the name of the chosen character,
  // which is known by its slot alone.
  EXPECT_EQ(packet.bytes,
            Join({Hex("5D EDEDEDED"), Padded("user", 30), Padded("secret", 30), Hex("00000000 00000000")}));
  EXPECT_TRUE(pClient->Characters().empty());

  ASSERT_TRUE(pGame.IsGuiOnly());
  ASSERT_TRUE(shard.Send(testshard::LoginConfirmPacket(0x1234, 0x190, 1500, 1000, 5, 2)));
  ASSERT_TRUE(PollForEvent());
  // The zeros are right: the script hears of the start before the client takes over the serial and
  // position from the confirmation.
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"net_startgame 0 0,0,0 0"});
  EXPECT_FALSE(pGame.IsGuiOnly());
  const cCharacter* player = pCharacterList.Get(0x1234);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->direction, 2);
  // Direction 2 at 45 degrees a step gives 90.
  EXPECT_EQ(player->facing, 90);
  ASSERT_TRUE(shard.Expect(0xBD, &packet)) << shard.Error();
  // The version is 7 characters and a closing zero, which with the 3 bytes before it makes the
  // length 0x0B.
  EXPECT_EQ(packet.bytes, Join({Hex("BD 00 0B"), Padded("4.0.10a", 8)}));
}

INSTANTIATE_TEST_SUITE_P(RelayPaths, LoginRoad, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           // Names the two runs after their relay path, so a failure tells which
                           // one broke.
                           return info.param ? "NewConnection" : "SameConnection";
                         });

}  // namespace
