// A script buys, sells and trades with the loopback test shard through the natives and the
// events, as the program's vendor and trade windows do: one thread runs the script host, the
// client that quarn_connect made and the shard, whose pump polls the client while it waits.

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "NativeCases.h"
#include "NetTestSupport.h"
#include "ScriptedClientTest.h"
#include "csl/host/CSLHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetworkState.h"
#include "renderer/DynamicObjects.h"
#include "support/EventScript.h"
#include "testshard/LoginPlay.h"
#include "testshard/TestShard.h"
#include "testshard/TradePlay.h"

using nettest::Hex;
using testsupport::EventScript;

namespace {

class TradePlay : public hosttest::ShardClientTest {
 protected:
  void TearDown() override {
    hosttest::ShardClientTest::TearDown();
    pDynamicObjectList.Clear();
    netVendorWindow = false;
    netVendorContainer = 0;
    netTradeBoxes[0] = netTradeBoxes[1] = 0;
  }
  void Connect() {
    ASSERT_EQ(pCSLHandler.ExecuteFunction("quarn_connect"), 0);
    ASSERT_NE(pClient, nullptr);
    ASSERT_TRUE(testshard::AcceptAccountLogin(shard_)) << shard_.Error();
    EventScript::Calls().clear();
  }
  // Polls the client until the script has recorded `count` calls in all.
  static const std::vector<std::string>& Hear(size_t count) {
    for (int i = 0; i < 5000 && EventScript::Calls().size() < count; ++i) {
      pClient->Poll();
      SDL_Delay(1);
    }
    return EventScript::Calls();
  }
};

TEST_F(TradePlay, APlayerSellsToAVendor) {
  hosttest::NativeCases script({"{ net_updateselllist(1, 1073741829, 40); net_sellitems(256); }",
                                "object_getquantity(1073741829)"});
  Connect();
  hosttest::HoldItem(0x40000005, 0x40000002, 0x0EED, 100);
  ASSERT_TRUE(shard_.Send(testshard::SellListPacket(0x100, {{0x40000005, 0x0EED, 0, 100, 3, "gold coins"}})));
  EXPECT_EQ(Hear(2), (std::vector<std::string>{"net_sellwindow(256)",
                                               "net_sellwinadd(1073741829,3821,100,0,3,gold coins)"}));
  script.Run(size_t(0));
  testshard::ClientPacket sale;
  ASSERT_TRUE(testshard::TakeSale(shard_, 0x100, &sale)) << shard_.Error();
  EXPECT_EQ(sale.bytes, Hex("9F 000F 00000100 0001 40000005 0028"));
  for (int i = 0; i < 5000 && !pClient->sellAmounts.empty(); ++i) {
    pClient->Poll();
    SDL_Delay(1);
  }
  EXPECT_EQ(script.Run(size_t(1)), "60");
}

TEST_F(TradePlay, TheCheckMarksGoBothWays) {
  hosttest::NativeCases script({"net_sendtradecheck(1073741856, 1, 0)"});
  Connect();
  testshard::TradeOffer trade;
  trade.partner = 0x1234;
  trade.playerBox = 0x40000020;
  trade.partnerBox = 0x40000021;
  trade.name = "Iolo";
  ASSERT_TRUE(testshard::OpenTrade(shard_, trade)) << shard_.Error();
  EXPECT_EQ(Hear(1), std::vector<std::string>{"net_tradestart(1073741856,1073741857,Iolo)"});
  EXPECT_EQ(script.Run(size_t(0)), "0");
  testshard::ClientPacket check;
  ASSERT_TRUE(testshard::AnswerTradeCheck(shard_, 1, &check)) << shard_.Error();
  EXPECT_EQ(check.bytes, Hex("6F 0011 02 40000020 00000001 00000000 00"));
  EXPECT_EQ(Hear(2).back(), "net_tradecheck(1,1,0)");
}

}  // namespace
