// Buying, selling and secure trade through the script's events and natives, on the client that
// quarn_connect made on the fake network.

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
#include "testshard/TradePackets.h"
#include "testshard/WorldPackets.h"

using nettest::Hex;
using testshard::Bytes;
using testsupport::EventScript;

namespace {

// The expected events print serials in decimal: 0x40000001 is 1073741825, 0x40000010 is
// 1073741840.
constexpr uint32_t kContainer = 0x40000001;  // the vendor's goods
constexpr uint32_t kVendor = 0x00000100;
constexpr uint32_t kBackpack = 0x40000002;

// Gives the tests a small message table and puts the vendor and trade globals back afterwards. The
// packet handlers leave their state in those globals, so without the reset the next test would
// start with an open vendor window or known trade boxes.
class VendorEvents : public hosttest::ScriptedClientTest {
 protected:
  void SetUp() override {
    hosttest::ScriptedClientTest::SetUp();
    datawriter::ClilocWriter cliloc;
    // The first entry answers the offers named "1062219". The second sits at the largest 32-bit
    // int, where a number too long for an int ends up.
    cliloc.Add(1062219, "a viking sword");
    cliloc.Add(2147483647, "the last message");
    pClilocLoader.Read(cliloc.Bytes());
  }
  void TearDown() override {
    pDynamicObjectList.Clear();
    pClilocLoader.DeInit();
    IS_POL = 0;
    netVendorWindow = false;
    netVendorContainer = 0;
    netTradeBoxes[0] = netTradeBoxes[1] = 0;
    hosttest::ScriptedClientTest::TearDown();
  }
};

TEST_F(VendorEvents, TheBuyListPairsTheContainersItemsWithItsOffers) {
  hosttest::NativeCases script({});
  Connect();
  // The items go in out of serial order, yet they are paired by ascending serial: 0x40000010 takes
  // the first offer (5, Arrow), 0x40000011 the second and 0x40000012 the third. The backpack item
  // lies in another container and gets no event.
  hosttest::HoldItem(0x40000012, kContainer, 0x1B72, 3);
  hosttest::HoldItem(0x40000010, kContainer, 0x0F3F, 20);
  hosttest::HoldItem(0x40000011, kContainer, 0x13B9, 1, 0x0481);
  hosttest::HoldItem(0x40000013, kContainer, 0x0E21, 9);  // beyond the last whole offer
  hosttest::HoldItem(0x40000005, kBackpack, 0x0EED, 100);
  // A name that starts with a number is looked up as a message. 99999999999 does not fit an int
  // and is held at 2147483647, and the text after it is dropped.
  const Bytes list = testshard::BuyListPacket(kContainer, {{5, "Arrow"}, {120, "1062219"}, {7, "99999999999 x"}});
  const Bytes cut(list.begin(), list.end() - 1);
  Bytes shortList = cut;
  // Byte 2 is the low byte of the packet's length, which must agree with the shortened data. The
  // missing byte belongs to the third offer's name, so two whole offers remain.
  shortList[2] = uint8_t(shortList.size());
  EXPECT_EQ(Heard({list}),
            (std::vector<std::string>{"net_buywindow(1073741825)", "net_buywinadd(1073741840,3903,20,0,5,Arrow)",
                                      "net_buywinadd(1073741841,5049,1,1153,120,a viking sword)",
                                      "net_buywinadd(1073741842,7026,3,0,7,the last message)"}));
  EXPECT_TRUE(netVendorWindow);
  // A POL server lists its offers from the highest serial down; an offer cut short is none.
  IS_POL = 1;
  EXPECT_EQ(Heard({shortList}),
            (std::vector<std::string>{"net_buywindow(1073741825)", "net_buywinadd(1073741843,3617,9,0,5,Arrow)",
                                      "net_buywinadd(1073741842,7026,3,0,120,a viking sword)"}));
}

TEST_F(VendorEvents, TheBuyGoesToTheVendorContainerUntilThePurchaseIsOver) {
  // Amounts for the same item add up: 3 and 2 give the 0005 in the packet, and a call without an
  // amount counts as 1. Two entries of 7 bytes after 8 bytes of header make the length 22, or
  // 0x16.
  hosttest::NativeCases script({"{ net_updatebuylist(1, 1073741840, 3); net_updatebuylist(1, 1073741841); "
                                "net_updatebuylist(1, 1073741840, 2); net_buyitems(); }"});
  Connect();
  // The vendor gump opens a container like any other until a vendor's list has come.
  EXPECT_EQ(Heard({testshard::OpenContainerPacket(kContainer, 0x30)}),
            std::vector<std::string>{"net_opencontainer(1073741825,48)"});
  // After a buy list, the window 0x30 is remembered as the vendor's container and raises no event,
  // while the backpack still opens as usual.
  EXPECT_EQ(Heard({testshard::BuyListPacket(kContainer, {}), testshard::OpenContainerPacket(kContainer, 0x30),
                   testshard::OpenContainerPacket(kBackpack, 0x3C)}),
            (std::vector<std::string>{"net_buywindow(1073741825)", "net_opencontainer(1073741826,60)"}));
  EXPECT_EQ(netVendorContainer, kContainer);
  script.Run(size_t(0));
  EXPECT_EQ(network.sent, Hex("3B 0016 40000001 02 1A 40000010 0005 1A 40000011 0001"));
  // A 0x3B for any other serial leaves the container; the one for it ends the purchase.
  Heard({testshard::BuyDonePacket(kVendor)});
  EXPECT_EQ(netVendorContainer, kContainer);
  Heard({testshard::BuyDonePacket(kContainer)});
  EXPECT_EQ(netVendorContainer, 0u);
  network.sent.clear();
  script.Run(size_t(0));
  // The first 8 bytes are enough to show that the purchase now names container 0. The entries
  // behind them are not compared.
  EXPECT_EQ(Bytes(network.sent.begin(), network.sent.begin() + 8), Hex("3B 0016 00000000 02"));
}

TEST_F(VendorEvents, TheSellListIsReadWholeBeforeAnyEvent) {
  hosttest::NativeCases script({});
  Connect();
  testing::internal::CaptureStderr();
  // The event gives the amount before the hue, the reverse of the order in the packet data here.
  // The name of 300 characters is cut to 255.
  const std::vector<std::string> heard =
      Heard({testshard::SellListPacket(kVendor, {{0x40000005, 0x0EED, 0x0481, 100, 3, std::string(300, 'n')},
                                                 {0x40000006, 0x1B72, 0, 2, 40, "1062219"}})});
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(heard, (std::vector<std::string>{"net_sellwindow(256)",
                                             "net_sellwinadd(1073741829,3821,100,1153,3," + std::string(255, 'n') + ")",
                                             "net_sellwinadd(1073741830,7026,2,0,40,a viking sword)"}));
  EXPECT_NE(log.find("Vendor SELL"), std::string::npos);
  EXPECT_TRUE(netVendorWindow);

  // A count that the packet cannot hold raises nothing, and the line names the packet.
  testing::internal::CaptureStderr();
  // The packet claims two entries and holds one. Not even net_sellwindow is heard, because events
  // wait until the whole list has been read.
  EXPECT_EQ(Heard({testshard::SellListPacket(kVendor, {{0x40000005, 0x0EED, 0, 1, 3, "Gold"}}, 2)}),
            std::vector<std::string>{});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("NET | Packet 0x9E"), std::string::npos);
}

TEST_F(VendorEvents, ASaleTakesThePiecesSoldOnce) {
  // A first argument of 1 adds to the choice and 2 takes from it. The third item ends at 5 - 9 =
  // -4, so the packet carries two entries, with 30 (0x1E) and 2 pieces.
  hosttest::NativeCases script({"{ net_updateselllist(1, 1073741829, 30); net_updateselllist(1, 1073741830, 2); "
                                "net_updateselllist(1, 1073741831, 5); net_updateselllist(2, 1073741831, 9); "
                                "net_sellitems(256); }",
                                "object_getquantity(1073741829)", "object_getcontentcount(1073741826)"});
  Connect();
  hosttest::HoldItem(0x40000005, kBackpack, 0x0EED, 100);
  hosttest::HoldItem(0x40000006, kBackpack, 0x1B72, 2);
  hosttest::HoldItem(0x40000007, kBackpack, 0x0F3F, 5);
  script.Run(size_t(0));
  // The entry taken below 1 is no choice and is not sent.
  EXPECT_EQ(network.sent, Hex("9F 0015 00000100 0002 40000005 001E 40000006 0002"));
  Heard({testshard::BuyDonePacket(kVendor)});
  EXPECT_EQ(script.Run(size_t(1)), "70");
  EXPECT_EQ(script.Run(size_t(2)), "2");  // all of the second item went
  // The confirmation empties the choice. If it stayed, the second confirmation below would take
  // another 30 pieces and leave 40.
  EXPECT_TRUE(pClient->sellAmounts.empty());
  Heard({testshard::BuyDonePacket(kVendor)});
  EXPECT_EQ(script.Run(size_t(1)), "70");
  EXPECT_EQ(script.Run(size_t(2)), "2");
}

TEST_F(VendorEvents, TheTradeWindowOpensShowsItsCheckMarksAndCloses) {
  hosttest::NativeCases script({"net_sendtradecheck(1073741856, 1, 0)"});
  Connect();
  // The cancel has no event of its own: it is heard as net_tradecheck with 1 as the third
  // argument.
  EXPECT_EQ(Heard({testshard::TradeOpenPacket(0x1234, 0x40000020, 0x40000021, std::string(30, 'p')),
                   testshard::TradeChecksPacket(0x40000020, 1, 0), testshard::TradeCancelPacket(0x40000020)}),
            (std::vector<std::string>{"net_tradestart(1073741856,1073741857," + std::string(30, 'p') + ")",
                                      "net_tradecheck(1,0,0)", "net_tradecheck(0,0,1)"}));
  // The cancel leaves both box serials in place, and the item added next is recognised as a trade
  // item by them.
  EXPECT_EQ(netTradeBoxes[0], 0x40000020u);
  EXPECT_EQ(netTradeBoxes[1], 0x40000021u);
  // An item put into a box is reported and not kept; one put elsewhere is kept.
  EXPECT_EQ(Heard({testshard::AddToContainerPacket({0x40000030, 0x0EED, 50, 10, 20, 0x40000021, 0x21}),
                   testshard::AddToContainerPacket({0x40000031, 0x0EED, 7, 1, 2, kBackpack, 0})}),
            std::vector<std::string>{"net_tradeadd(3821,1073741857,50,33,10,20)"});
  EXPECT_EQ(pDynamicObjectList.Get(0x40000030), nullptr);
  // An ASSERT, because the next line dereferences the item.
  ASSERT_NE(pDynamicObjectList.Get(0x40000031), nullptr);
  EXPECT_EQ(pDynamicObjectList.Get(0x40000031)->parent, kBackpack);
  EXPECT_EQ(script.Run(size_t(0)), "0");
  EXPECT_EQ(network.sent, Hex("6F 0011 02 40000020 00000001 00000000 00"));
}

}  // namespace
