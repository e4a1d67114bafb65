// The game object's network client: made by Game::Connect, whose callbacks start the game and
// put the camera where the server says the player stands.

#include <gtest/gtest.h>

#include "Config.h"
#include "Game.h"
#include "NetTestSupport.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/3d/Camera.h"

using nettest::Hex;

namespace {

using GameConnect = nettest::ReplacedClientTest;

TEST_F(GameConnect, TheStartOfTheGameEntersTheWorld) {
  ASSERT_TRUE(pGame.IsGuiOnly());
  pGame.Connect(nettest::RecordError);
  ASSERT_NE(pClient, nullptr);
  network.Deliver(Hex("33 01 73 01"));  // a pause before the login confirmation starts the game
  pClient->Poll();
  EXPECT_FALSE(pGame.IsGuiOnly());
}

TEST_F(GameConnect, ThePlayersPositionMovesTheCamera) {
  pGame.Connect(nettest::RecordError);
  ASSERT_NE(pClient, nullptr);
  ASSERT_NE(pClient->OnPlayerPosition, nullptr);
  pClient->OnPlayerPosition(1503, 1010, 7);
  float x, y, z;
  pCamera.GetPosition(x, y, z);
  EXPECT_FLOAT_EQ(x, 1503);
  EXPECT_FLOAT_EQ(y, 1010);
  EXPECT_FLOAT_EQ(z, 7);
  pCamera.Reset();
}

TEST_F(GameConnect, ConnectingAgainReplacesTheClient) {
  pGame.Connect(nettest::RecordError);
  const uint32_t first = pClient->Number();
  testing::internal::CaptureStderr();
  pGame.Connect(nettest::RecordError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "NET | Disconnecting....\n");
  ASSERT_NE(pClient, nullptr);
  EXPECT_GT(pClient->Number(), first);
  EXPECT_EQ(network.transportsAlive, 1);
}

}  // namespace
