// Clicks in the 3D world with the real pointer: looking at, using and attacking what lies under
// it, answering the server's target requests, tooltips, and what the GUI keeps to itself.

#include "WorldPointer.h"

#include "Config.h"
#include "gui/GUIHandler.h"
#include "gui/GuiTestSupport.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "testshard/PlayPackets.h"

using nettest::Hex;

namespace {

// The settings these tests change are globals that outlive a test, so TearDown puts them back even
// when a test stops half way.
class WorldClicks : public WorldPointer {
 protected:
  void TearDown() override {
    POPUP_MENU = 0;
    AOSTOOLTIPS = 0;
    MOUSEOVER_TIMER = 500;
    WorldPointer::TearDown();
  }
  // The bytes of the one packet sent since the last look.
  testshard::Bytes OnePacketSent() {
    // Sent also empties the list, so a second look reports only newer packets. EXPECT carries on
    // after a wrong count, hence the guard against front() on an empty list.
    std::vector<testshard::ClientPacket> sent = Sent();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? testshard::Bytes{} : sent.front().bytes;
  }
};

TEST_F(WorldClicks, ASingleClickLooksAtTheItemOnceTheWaitForASecondIsOver) {
  POPUP_MENU = 0;
  MoveOverChest();
  ClickHere();
  // Nothing may go out yet: a second click could still turn this one into a double click.
  EXPECT_TRUE(SentIds().empty());
  LetClickWaitPass();
  EXPECT_EQ(OnePacketSent(), Hex("09 40000001"));

  POPUP_MENU = 1;
  ClickHere();
  LetClickWaitPass();
  const std::vector<testshard::ClientPacket> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  // With the popup setting on, the same click sends two packets, the look first, and the client
  // keeps the pointer position of the click.
  EXPECT_EQ(sent[0].bytes, Hex("09 40000001"));
  EXPECT_EQ(sent[1].bytes, Hex("BF 0009 0013 40000001"));
  EXPECT_EQ(pClient->popupClickX, pGame.GetMouseX());
  EXPECT_EQ(pClient->popupClickY, pGame.GetMouseY());
}

TEST_F(WorldClicks, ADoubleClickUsesTheItemAndTheMobileAndAttacksTheMobileInWarMode) {
  MoveOverChest();
  // The clock is not advanced between the two clicks, so they count as a pair. Exactly one packet
  // is expected, which also rules out a look sent beside the use.
  ClickHere();
  ClickHere();
  EXPECT_EQ(OnePacketSent(), Hex("06 40000001"));
  EXPECT_EQ(pClient->lastObject, kChest);
  LetClickWaitPass();
  EXPECT_TRUE(SentIds().empty());  // the first release of the pair is no single click

  MoveOverMobile();
  ClickHere();
  ClickHere();
  EXPECT_EQ(OnePacketSent(), Hex("06 00000051"));
  ASSERT_TRUE(Deliver({testshard::WarModePacket(1)}));
  ClickHere();
  ClickHere();
  EXPECT_EQ(OnePacketSent(), Hex("05 00000051"));
}

TEST_F(WorldClicks, AGroundTargetIsAnsweredWithThePickedCell) {
  ASSERT_TRUE(Deliver({testshard::TargetCursorPacket(1, 0x0102)}));
  EXPECT_EQ(pGame.GetTargetMode(), 2);
  int x = 0, y = 0;
  // Adding 0.5 aims at the middle of a cell. The player stands at 93, 115, so the point is 93.5,
  // 112.5 and the picked cell 93, 112, three cells up from the player.
  PixelOfWorld(kPlayerX + 0.5f, kPlayerY - 2.5f, kYardZ, x, y);  // the yard behind the player
  MoveTo(x, y);
  ClickHere();
  // Running out the click wait first makes a stray look show up as a second packet.
  LetClickWaitPass();
  EXPECT_EQ(pGame.GetPickedX(), kPlayerX);
  EXPECT_EQ(pGame.GetPickedY(), kPlayerY - 3);
  EXPECT_EQ(OnePacketSent(), Hex("6C 01 00000102 00 00000000 005D 0070 00 0C 0000"));  // 93, 112, 12
  EXPECT_EQ(pGame.GetTargetMode(), 0);
}

TEST_F(WorldClicks, AnObjectTargetIsAnsweredWithTheObjectUnderThePointerAndNotOverNothing) {
  ASSERT_TRUE(Deliver({testshard::TargetCursorPacket(0, 0x0102)}));
  EXPECT_EQ(pGUIHandler.CursorSlot(), GUIHandler::kTargetCursor);  // drawn with CURSOR 1
  MoveOverMobile();
  ClickHere();
  LetClickWaitPass();
  EXPECT_EQ(OnePacketSent(), Hex("6C 00 00000102 00 00000051 0000000000000000"));
  EXPECT_EQ(pClient->lastTarget, kMobile);
  EXPECT_EQ(pGUIHandler.CursorSlot(), GUIHandler::kCursor);

  // Over the sky there is no object to name, so the click ends target mode without an answer.
  ASSERT_TRUE(Deliver({testshard::TargetCursorPacket(0, 0x0103)}));
  MoveOverSky();
  ClickHere();
  LetClickWaitPass();
  EXPECT_TRUE(SentIds().empty());
  EXPECT_EQ(pGame.GetTargetMode(), 0);
}

TEST_F(WorldClicks, PressesAndReleasesThatAControlTakesNeverReachTheWorld) {
  // The probe covers the whole window and takes what it is offered, so the game sees no button go
  // down although SDL does.
  auto* probe = new guitest::Probe(0, 0, WIDTH, HEIGHT);
  probe->takeAll = true;
  pGUIHandler.AddControl(probe);
  MoveOverChest();
  ClickHere();
  ClickHere();
  LetClickWaitPass();
  EXPECT_FALSE(pGame.IsLeftButtonDown());
  EXPECT_FALSE(pump_.Clicks().Pending());
  EXPECT_TRUE(SentIds().empty());
  // Two presses and two releases make four; it is a lower bound because pointer motion may be
  // offered as well.
  EXPECT_GE(probe->offered.size(), 4u);
}

TEST_F(WorldClicks, HoversShowAndHideTheTooltipOnceTheirIntervalHasPassed) {
  AOSTOOLTIPS = 1;
  // Moves the clock past the 500 of MOUSEOVER_TIMER so that the first hover counts at once.
  clock_.Advance(1000);
  MoveOverChest();
  EXPECT_EQ(pGame.GetHoveredObject(), kChest);
  const std::string shown = "net_onaostooltip(" + std::to_string(kChest) + ",0," + std::to_string(pGame.GetMouseX()) +
                            "," + std::to_string(pGame.GetMouseY()) + ")";
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{shown});
  MoveTo(pGame.GetMouseX() + 1, pGame.GetMouseY());  // within the interval: nothing
  EXPECT_TRUE(TakeEvents().empty());
  clock_.Advance(501);
  MoveTo(pGame.GetMouseX() + 1, pGame.GetMouseY());
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"net_onaostooltip(0,0,0,0)"});

  // A timer of 0 turns hovering off: the pointer is over the mobile, yet the chest stays the
  // hovered object.
  MOUSEOVER_TIMER = 0;
  clock_.Advance(1000);
  MoveOverMobile();
  EXPECT_EQ(pGame.GetHoveredObject(), kChest);  // nothing was picked
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(WorldClicks, NothingIsSentInGuiOnlyMode) {
  MoveOverChest();
  testing::internal::CaptureStderr();
  pGame.Init();  // back to GUI-only mode, as only Init goes
  testing::internal::GetCapturedStderr();
  // The chest is delivered again after Init, so that the silence below comes from the mode and not
  // from an empty world.
  testshard::WorldItem chest;
  chest.serial = kChest;
  chest.art = datawriter::DemoWorld::kChest;
  chest.x = kChestX, chest.y = kChestY, chest.z = kYardZ;
  ASSERT_TRUE(Deliver({testshard::WorldItemPacket(chest)}));
  ClickHere();
  ClickHere();
  EXPECT_TRUE(SentIds().empty());
  pGame.OnEnterWorld();
  // Picks use the view of the last drawn frame, so a frame is drawn before pointing. The same
  // double click then sends its packet, which shows that only the mode had held it back.
  pGame.Render();
  MoveOverChest();
  ClickHere();
  ClickHere();
  EXPECT_EQ(SentIds(), std::vector<uint8_t>{0x06});
}

}  // namespace
