// A script logs in to the loopback test shard through the natives alone, as the program's
// login screens do: one thread runs the script host, the client that quarn_connect made and
// the shard, whose pump polls the client while it waits.

#include <SDL/SDL_net.h>
#include <gtest/gtest.h>

#include "Config.h"
#include "NativeCases.h"
#include "NetTestSupport.h"
#include "ScriptedClientTest.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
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

const char kLoginScript[] =
    "var net_onserverlist(const count) {\n"
    "  var id = -1;\n"
    "  var past = -1;\n"
    "  record(\"servers \" | count | \": \" | net_getserverlist(1, id) | \" \" | id | \", past the end '\" |\n"
    "         net_getserverlist(count, past) | \"' \" | past);\n"
    "  net_selectserver(id);\n"
    "}\n"
    "var net_oncharlist(const count) {\n"
    "  record(\"characters \" | count | \": \" | net_getcharlist(0) | \", '\" | net_getcharlist(1) | \"'\");\n"
    "}\n"
    "var choose() {\n"
    "  net_createchar(\"Avatar\", 1, 60, 10, 10, 1, 50, 2, 50, 3, 0, 1002, 8251, 1102, 8254, 1103, 7, 9, 2, 1);\n"
    "  net_deletechar(3);\n"
    "  net_selectchar(0);\n"
    "}\n";

class ScriptLogin : public hosttest::ShardClientTest {
 protected:
  void SetUp() override {
    hosttest::ShardClientTest::SetUp();
    LOGIN = "user";
    PASSWORD = "secret";
    IS_RUNUO = 1;
    IS_POL = 0;
  }
  void TearDown() override {
    hosttest::ShardClientTest::TearDown();
    IS_POL = 0;
  }
};

TEST_F(ScriptLogin, ChoosesTheShardCreatesDeletesAndChoosesACharacter) {
  hosttest::NativeCases script({"{ quarn_connect(); }"}, kLoginScript);
  script.Run(0);
  ASSERT_NE(pClient, nullptr);
  ASSERT_TRUE(testshard::AcceptAccountLogin(shard_)) << shard_.Error();

  testshard::ClientPacket packet;
  ASSERT_TRUE(shard_.Send(testshard::ShardListPacket({{3, "Alpha"}, {7, "Quarn"}})));
  ASSERT_TRUE(shard_.Expect(0xA0, &packet)) << shard_.Error();
  EXPECT_EQ(packet.bytes, Hex("A0 00 07"));
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"servers 2: Quarn 7, past the end '' -1"});

  testshard::LoginPlay play;
  ASSERT_TRUE(testshard::RelayToGameServer(shard_, play)) << shard_.Error();
  testshard::CharacterList list{{"Iolo", "", "", "", ""}, -1, {{0, "Yew", ""}, {5, "Britain", "Inn"}}, -1};
  ASSERT_TRUE(shard_.Send(testshard::CharacterListPacket(list)));
  for (int i = 0; i < 5000 && EventScript::Calls().size() < 2; ++i) {
    pClient->Poll();
    SDL_Delay(1);
  }
  EXPECT_EQ(EventScript::Calls().back(), "characters 1: Iolo, ''");
  // The player chooses on the character screen, once the list with its cities is in.
  EXPECT_EQ(pCSLHandler.ExecuteFunction("choose"), 0);
  ASSERT_TRUE(shard_.Expect(0x00, &packet)) << shard_.Error();
  // The town number 2 is Britain, which this shard offers as city 5.
  EXPECT_EQ(packet.bytes,
            Join({Hex("00 EDEDEDED FFFFFFFF 00"), Padded("Avatar", 30), Bytes(30, 0),
                  Hex("01 3C0A0A 0132 0232 0300 03EA 203B 044E 203E 044F 0005 0000 0001 00000000 0007 0009")}));
  ASSERT_TRUE(shard_.Expect(0x83, &packet)) << shard_.Error();
  EXPECT_EQ(packet.bytes, Join({Hex("83"), Bytes(30, 0), Hex("00000003 00000000")}));
  ASSERT_TRUE(shard_.Expect(0x5D, &packet)) << shard_.Error();
  EXPECT_EQ(packet.bytes,
            Join({Hex("5D EDEDEDED"), Padded("user", 30), Padded("secret", 30), Hex("00000000 00000000")}));
}

}  // namespace
