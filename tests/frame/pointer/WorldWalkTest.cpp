// Walking toward the real pointer while the right button is held: running near the window's
// edges, walking nearer its middle, and not at all in first person, with Shift or on the player.

#include "WorldPointer.h"

#include "Config.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetworkState.h"

namespace {

class WorldWalk : public WorldPointer {
 protected:
  void TearDown() override {
    PERSPECTIVE = 0;
    netRunMode = 0;
    WorldPointer::TearDown();
  }
  // The direction bytes of the steps and turns sent while the right button is held at the pixel
  // for a few game steps.
  std::vector<uint8_t> StepsHeldAt(int x, int y) {
    MoveTo(x, y);
    Press(3);
    for (int i = 0; i < 5; ++i) Frame();
    Release(3);
    std::vector<uint8_t> directions;
    for (const testshard::ClientPacket& packet : Sent()) {
      if (packet.Id() == 0x02) directions.push_back(packet.bytes[1]);
    }
    return directions;
  }
};

// The mouse chooses between running and walking whatever the run mode that the keys follow.
TEST_F(WorldWalk, NearTheEdgeThePlayerRunsTowardThePointerAndNearerTheMiddleWalks) {
  for (const uint8_t runMode : {0x00, 0x80}) {
    SCOPED_TRACE(testing::Message() << "run mode " << int(runMode));
    netRunMode = runMode;
    const std::vector<uint8_t> running = StepsHeldAt(WIDTH / 10, HEIGHT / 2);
    ASSERT_FALSE(running.empty());
    EXPECT_EQ(running.front() & 0x80, 0x80);
    netNextStepTick = 0;
    clock_.Advance(1000);
    const std::vector<uint8_t> walking = StepsHeldAt(WIDTH / 2, HEIGHT * 3 / 10);
    ASSERT_FALSE(walking.empty());
    EXPECT_EQ(walking.front() & 0x80, 0);
    netNextStepTick = 0;
    clock_.Advance(1000);
  }
}

TEST_F(WorldWalk, NothingMovesInFirstPersonWithShiftHeldOrWithThePointerOnThePlayer) {
  PERSPECTIVE = 1;
  EXPECT_TRUE(StepsHeldAt(WIDTH / 10, HEIGHT / 2).empty());
  PERSPECTIVE = 0;
  HoldKey(XK_Shift_L);
  EXPECT_TRUE(StepsHeldAt(WIDTH / 10, HEIGHT / 2).empty());
  ReleaseKey(XK_Shift_L);
  int x = 0, y = 0;
  PixelOfWorld(kPlayerX + 0.5f, kPlayerY + 0.5f, kYardZ, x, y);  // the ground at the player's feet
  EXPECT_TRUE(StepsHeldAt(x, y).empty());
  EXPECT_EQ(pGame.GetPickedX(), kPlayerX);
  EXPECT_EQ(pGame.GetPickedY(), kPlayerY);
}

}  // namespace
