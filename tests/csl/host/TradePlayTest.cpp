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
#include "datawriter/ClilocWriter.h"
#include "loaders/ClilocLoader.h"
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
    pClilocLoader.DeInit();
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
  // Polls the client until `done` holds, or for five seconds.
  template <typename Done>
  static void PollUntil(Done done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      pClient->Poll();
      SDL_Delay(1);
    }
  }
  // Polls the client until the script has recorded `count` calls in all.
  static const std::vector<std::string>& Hear(size_t count) {
    PollUntil([count] { return EventScript::Calls().size() >= count; });
    return EventScript::Calls();
  }
};

// The shard shows the goods as a server does: the contents, the list, then the vendor gump.
TEST_F(TradePlay, APlayerBuysFromAVendor) {
  hosttest::NativeCases script({"{ net_updatebuylist(1, 1073741841, 2); net_buyitems(); }"});
  datawriter::ClilocWriter cliloc;
  cliloc.Add(1062219, "a viking sword");
  pClilocLoader.Read(cliloc.Bytes());
  Connect();
  testshard::VendorGoods goods;
  goods.container = 0x40000001;
  goods.items = {{0x40000011, 0x13B9, 1, 0, 0, goods.container, 0x0481}, {0x40000010, 0x0F3F, 20, 0, 0, goods.container, 0}};
  goods.offers = {{5, "Arrow"}, {120, "1062219"}};
  ASSERT_TRUE(testshard::OfferGoods(shard_, goods)) << shard_.Error();
  EXPECT_EQ(Hear(4), (std::vector<std::string>{"net_containercontent(1073741825)", "net_buywindow(1073741825)",
                                               "net_buywinadd(1073741840,3903,20,0,5,Arrow)",
                                               "net_buywinadd(1073741841,5049,1,1153,120,a viking sword)"}));
  // The vendor gump came last, opened nothing and named the container that the buy goes to.
  PollUntil([] { return netVendorContainer != 0; });
  EXPECT_EQ(EventScript::Calls().size(), 4u);
  script.Run(size_t(0));
  testshard::ClientPacket purchase;
  ASSERT_TRUE(testshard::TakePurchase(shard_, goods.container, &purchase)) << shard_.Error();
  EXPECT_EQ(purchase.bytes, Hex("3B 000F 40000001 02 1A 40000011 0002"));
  PollUntil([] { return netVendorContainer == 0; });
  script.Run(size_t(0));
  ASSERT_TRUE(shard_.Expect(0x3B, &purchase)) << shard_.Error();
  EXPECT_EQ(purchase.bytes, Hex("3B 000F 00000000 02 1A 40000011 0004"));
}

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
  PollUntil([] { return pClient->sellAmounts.empty(); });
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
