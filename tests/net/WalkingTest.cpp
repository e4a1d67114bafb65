// Walking with prediction over the test shard, on the demo world with a fake clock: steps move
// the player at once and wait for the server's answers, the ground and the items decide the
// height, and the arrow keys walk.

#include <gtest/gtest.h>

#include "Config.h"
#include "SDLEvent.h"
#include "WorldRoad.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetworkState.h"
#include "net/PacketLengths.h"
#include "net/Walking.h"
#include "renderer/CharacterList.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/MapBlock3D.h"
#include "sound/SoundMix.h"
#include "support/FakeInput.h"
#include "testshard/WalkPlay.h"

using datawriter::DemoWorld;
using nettest::Hex;
using testshard::Bytes;
using testshard::ClientPacket;

namespace {

constexpr uint8_t kEast = 2, kSouth = 4, kWest = 6;

class Walking : public WorldRoad {
 protected:
  // The player's character reaches the cell it walks to, and the step interval has passed.
  void NextStep(uint32_t milliseconds = 300) {
    pCharacterList.Handle(1.0f);
    clock_.Advance(milliseconds);
  }
  // The shard's next packet, which must be a walk request.
  Bytes Request() {
    ClientPacket packet;
    EXPECT_TRUE(shard_.Expect(0x02, &packet)) << shard_.Error();
    return packet.bytes;
  }
  static testshard::WorldItem Lying(uint32_t serial, uint16_t art, int x, int y, int z) {
    testshard::WorldItem item;
    item.serial = serial;
    item.art = art;
    item.x = x, item.y = y, item.z = z;
    return item;
  }
  static int GroundZ(int x, int y) { return pMapbuffer->GetBlock(x / 8, y / 8)->VertexHeight(x % 8, y % 8); }
  const cCharacter& Player() const { return *pClient->GetPlayerCharacter(); }
};

TEST_F(Walking, AStepMovesThePlayerAtOnceAndItsAcknowledgementEmptiesTheQueue) {
  ASSERT_TRUE(pClient->Walk(kEast));
  EXPECT_EQ(Player().destX, kStartX + 1);
  EXPECT_EQ(Player().destY, kStartY);
  EXPECT_TRUE(Player().moving);
  EXPECT_EQ(pClient->GetPlayerX(), kStartX + 1);
  ASSERT_EQ(pClient->WalkQueue().size(), 1u);
  EXPECT_EQ(pClient->WalkQueue()[0].z, kYardZ);
  EXPECT_EQ(pClient->GetWalkSequence(), 1);

  ClientPacket request;
  ASSERT_TRUE(testshard::AcknowledgeWalk(shard_, &request)) << shard_.Error();
  EXPECT_EQ(request.bytes, Hex("02 02 00 00000000"));
  ASSERT_TRUE(Deliver({}));
  EXPECT_TRUE(pClient->WalkQueue().empty());
  EXPECT_EQ(Player().destX, kStartX + 1);
}

TEST_F(Walking, OneStepPerIntervalAndNeverMoreThanFiveWithoutAnswer) {
  ASSERT_TRUE(pClient->Walk(kEast));
  pCharacterList.Handle(1.0f);
  EXPECT_FALSE(pClient->Walk(kEast));  // 300 ms have not passed
  clock_.Advance(299);
  EXPECT_FALSE(pClient->Walk(kEast));
  clock_.Advance(1);
  ASSERT_TRUE(pClient->Walk(kEast));
  EXPECT_FALSE(pClient->Walk(kEast));  // still moving, whatever the clock
  // Running steps follow each other after 150 ms.
  NextStep(0);
  clock_.Advance(300);
  ASSERT_TRUE(pClient->Walk(kEast | cCharacter::kRunning));
  NextStep(150);
  ASSERT_TRUE(pClient->Walk(kEast | cCharacter::kRunning));
  NextStep(150);
  ASSERT_TRUE(pClient->Walk(kEast | cCharacter::kRunning));
  ASSERT_EQ(pClient->WalkQueue().size(), 5u);
  NextStep(1000);
  EXPECT_FALSE(pClient->Walk(kEast));
  EXPECT_EQ(pClient->GetPlayerX(), kStartX + 5);
  for (int sequence = 0; sequence < 5; ++sequence) {
    const uint8_t direction = sequence < 2 ? kEast : kEast | cCharacter::kRunning;
    EXPECT_EQ(Request(), (Bytes{0x02, direction, uint8_t(sequence), 0, 0, 0, 0}));
  }
  ASSERT_TRUE(Deliver({}));
  EXPECT_TRUE(Replies().empty());
}

TEST_F(Walking, ADirectionThePlayerDoesNotFaceIsATurnOnTheSpot) {
  ASSERT_TRUE(pClient->Walk(kSouth));
  EXPECT_EQ(Request(), Hex("02 04 00 00000000"));
  EXPECT_EQ(pClient->GetPlayerX(), kStartX);
  EXPECT_EQ(pClient->GetPlayerY(), kStartY);
  EXPECT_EQ(pClient->GetDirection(), kSouth);
  EXPECT_EQ(Player().direction, kSouth);
  // When only the run bit differs, the first step is a step already.
  NextStep();
  pClient->WalkDirection(kSouth | cCharacter::kRunning);
  EXPECT_EQ(pClient->GetPlayerY(), kStartY + 1);
  EXPECT_EQ(pClient->WalkQueue().size(), 2u);
}

TEST_F(Walking, TheWallRefusesAStepWithoutAPacketAndTheIntervalStillRuns) {
  const int x = DemoWorld::kWallX1, y = DemoWorld::kWallY - 1;  // its eastern end stands on land
  ASSERT_TRUE(Deliver({testshard::PlayerPacket(kPlayer, 0x190, x, y, GroundZ(x, y), kSouth)}));
  EXPECT_FALSE(pClient->Walk(kSouth));
  EXPECT_FALSE(pClient->Walk(kWest));  // a turn, but the refused step started the interval
  clock_.Advance(300);
  EXPECT_TRUE(pClient->Walk(kWest));
  EXPECT_EQ(Request(), Hex("02 06 00 00000000"));
}

TEST_F(Walking, OnlyItemsLyingOnTheCellAndLowerThanEightAboveRaiseTheStep) {
  const int x = kStartX + 1, y = kStartY;
  const struct {
    const char* name;
    Bytes item;
    int z;
  } kCases[] = {
      {"a barrel whose top is 8 above", testshard::WorldItemPacket(Lying(0x40000001, DemoWorld::kBarrel, x, y, kYardZ)),
       kYardZ},
      {"a chest whose top is 7 above", testshard::WorldItemPacket(Lying(0x40000001, DemoWorld::kChest, x, y, kYardZ + 2)),
       kYardZ + 7},
      {"a chest whose top is 10 above", testshard::WorldItemPacket(Lying(0x40000001, DemoWorld::kChest, x, y, kYardZ + 5)),
       kYardZ},
      {"a chest in a backpack at the cell's numbers",
       testshard::AddToContainerPacket({0x40000001, DemoWorld::kChest, 1, x, y, 0x40001000, 0}), kYardZ},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Deliver({testshard::PlayerPacket(kPlayer, 0x190, kStartX, kStartY, kYardZ, kEast), c.item}));
    NextStep();
    ASSERT_TRUE(pClient->Walk(kEast));
    EXPECT_EQ(pClient->GetPlayerZ(), c.z);
    EXPECT_EQ(Player().destZ, c.z);
    Request();
    ASSERT_TRUE(Deliver({testshard::DeletePacket(0x40000001)}));
  }
}

TEST_F(Walking, OnABoatThePlayerStandsTenAboveItsDeck) {
  testshard::WorldItem boat = Lying(0x40000002, 0x4001, kStartX + 4, kStartY + 2, 5);  // the wide boat model
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Deliver({testshard::WorldItemPacket(boat)}));
  testing::internal::GetCapturedStderr();
  // Three cells west and two north of the deck's middle are still on it.
  ASSERT_TRUE(pClient->Walk(kEast));
  EXPECT_EQ(pClient->GetPlayerZ(), 15);
  // So is a place the server gives.
  ASSERT_TRUE(Deliver({testshard::PlayerPacket(kPlayer, 0x190, kStartX + 6, kStartY + 4, 5, kEast)}));
  EXPECT_EQ(Player().z, 15);
  EXPECT_EQ(pClient->GetPlayerZ(), 5);
}

TEST_F(Walking, ARefusalPutsThePlayerBackAndIsAnswered) {
  ASSERT_TRUE(pClient->Walk(kEast));
  NextStep();
  ASSERT_TRUE(pClient->Walk(kEast));
  ASSERT_TRUE(testshard::AcknowledgeWalk(shard_));
  ASSERT_TRUE(testshard::RefuseWalk(shard_, kStartX + 1, kStartY, kSouth, kYardZ)) << shard_.Error();
  ASSERT_TRUE(Deliver({}));
  EXPECT_TRUE(pClient->WalkQueue().empty());
  EXPECT_EQ(pClient->GetWalkSequence(), 0);
  EXPECT_FALSE(Player().moving);
  EXPECT_EQ(Player().x, kStartX + 1);
  EXPECT_EQ(Player().destX, kStartX + 1);
  EXPECT_EQ(Player().facing, 180);
  EXPECT_EQ(pClient->GetPlayerX(), kStartX + 1);
  EXPECT_EQ(pClient->GetDirection(), kSouth);
  float x = 0, y = 0, z = 0;
  pCamera.GetPosition(x, y, z);
  EXPECT_EQ(x, kStartX + 1);
  EXPECT_EQ(y, kStartY);
}

TEST_F(Walking, AnAcknowledgementOfAnOlderStepLeavesThePlayerOnTheNewest) {
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(pClient->Walk(kEast));
    NextStep();
    Request();
  }
  // The first step is confirmed, and a sequence of no step changes nothing.
  ASSERT_TRUE(Deliver({testshard::WalkAcknowledgePacket(0), testshard::WalkAcknowledgePacket(7)}));
  EXPECT_EQ(pClient->WalkQueue().size(), 2u);
  EXPECT_EQ(Player().destX, kStartX + 3);
  EXPECT_EQ(pClient->GetPlayerX(), kStartX + 3);
  ASSERT_TRUE(pClient->Walk(kEast));
  EXPECT_EQ(pClient->GetPlayerX(), kStartX + 4);
  EXPECT_EQ(Request(), Hex("02 02 03 00000000"));
  ASSERT_TRUE(Deliver({testshard::WalkAcknowledgePacket(1), testshard::WalkAcknowledgePacket(2),
                       testshard::WalkAcknowledgePacket(3)}));
  EXPECT_TRUE(pClient->WalkQueue().empty());
  EXPECT_EQ(Player().destX, kStartX + 4);
}

TEST_F(Walking, SpheresServersTakeTheShortRequest) {
  IS_SPHERE = 1;
  InitPacketLengths();
  const bool walked = pClient->Walk(kEast);
  ClientPacket request;
  const bool read = shard_.Expect(0x02, &request);
  IS_SPHERE = 0;
  InitPacketLengths();
  ASSERT_TRUE(walked);
  ASSERT_TRUE(read) << shard_.Error();
  EXPECT_EQ(request.bytes, Hex("02 02 00"));
}

TEST_F(Walking, TheArrowKeysTurnAndStepInTheirOrder) {
  testsupport::FakeKeyboard keyboard;
  SDLEvent events;
  // Left and Right together: Left comes first, and its turn starts the interval.
  keyboard.Hold(SDLK_LEFT);
  keyboard.Hold(SDLK_RIGHT);
  events.Poll();
  EXPECT_EQ(pClient->GetDirection(), kEast - 1);
  keyboard.ReleaseAll();
  NextStep();
  keyboard.Hold(SDLK_UP);
  events.Poll();
  EXPECT_EQ(pClient->GetPlayerX(), kStartX + 1);
  EXPECT_EQ(pClient->GetPlayerY(), kStartY - 1);
  keyboard.ReleaseAll();
  // Down turns round first, then walks back for as long as it is held.
  NextStep();
  keyboard.Hold(SDLK_DOWN);
  events.Poll();
  EXPECT_EQ(pClient->GetDirection(), 5);
  EXPECT_EQ(pClient->GetPlayerX(), kStartX + 1);
  NextStep();
  events.Poll();
  EXPECT_EQ(pClient->GetPlayerX(), kStartX);
  EXPECT_EQ(pClient->GetPlayerY(), kStartY);
  keyboard.ReleaseAll();
  events.Poll();
  // With the run mode on, the arrows run.
  netRunMode = cCharacter::kRunning;
  NextStep();
  keyboard.Hold(SDLK_UP);
  events.Poll();
  EXPECT_EQ(pClient->GetPlayerX(), kStartX - 1);
  for (const char* request : {"02 01 00", "02 01 01", "02 05 02", "02 05 03", "02 85 04"}) {
    EXPECT_EQ(Request(), Hex(std::string(request) + " 00000000"));
  }
}

TEST_F(Walking, InFirstPersonTheMouseTurnsThePlayerAfterTheCameraWhileUpIsHeld) {
  testsupport::FakeKeyboard keyboard;
  SDLEvent events;
  PERSPECTIVE = 1;
  const SDL_Event turning = testsupport::MotionEvent(300, 200, SDL_BUTTON(SDL_BUTTON_RIGHT), 4, 0);
  events.HandleEvent(turning, 0);  // Up is not held
  EXPECT_EQ(pClient->GetDirection(), kEast);
  keyboard.Hold(SDLK_UP);
  // The player faces east (90 degrees): the camera's yaw and that above 215 turn left, below
  // 145 right, and in between nothing.
  for (const auto& [yaw, direction] : std::vector<std::pair<float, int>>{{90, kEast}, {180, kEast - 1}, {0, kEast}}) {
    NextStep();
    pCamera.yaw = yaw;
    events.HandleEvent(turning, 0);
    EXPECT_EQ(pClient->GetDirection(), direction) << yaw;
  }
  PERSPECTIVE = 0;
  pCamera.Reset();
}

TEST_F(Walking, FootstepsSoundAtMostTwiceASecondForAcknowledgedSteps) {
  const int sound = SOUND, music = MUSIC, footsteps = FOOTSTEPS;
  SOUND = 1, MUSIC = 0, FOOTSTEPS = 1;
  testing::internal::CaptureStdout();
  SoundMix mixer;
  mixer.Init();
  testing::internal::GetCapturedStdout();
  pSoundMix = &mixer;
  if (!SOUND) {
    pSoundMix = nullptr;
    SOUND = sound, MUSIC = music, FOOTSTEPS = footsteps;
    GTEST_SKIP() << "no audio device";
  }
  ASSERT_TRUE(pClient->Walk(kEast));
  ASSERT_TRUE(testshard::AcknowledgeWalk(shard_));
  ASSERT_TRUE(Deliver({testshard::WalkAcknowledgePacket(9)}));
  const size_t first = mixer.HeldChunks();
  NextStep(300);
  ASSERT_TRUE(pClient->Walk(kEast));
  ASSERT_TRUE(testshard::AcknowledgeWalk(shard_));
  ASSERT_TRUE(Deliver({}));
  const size_t within = mixer.HeldChunks();
  NextStep(300);
  ASSERT_TRUE(pClient->Walk(kEast));
  ASSERT_TRUE(testshard::AcknowledgeWalk(shard_));
  ASSERT_TRUE(Deliver({}));
  const size_t after = mixer.HeldChunks();
  pSoundMix = nullptr;
  SOUND = sound, MUSIC = music, FOOTSTEPS = footsteps;
  EXPECT_EQ(first, 1u);   // the step's, and none for the acknowledgement of no step
  EXPECT_EQ(within, 1u);  // 300 ms later
  EXPECT_EQ(after, 2u);   // 600 ms later
}

}  // namespace
