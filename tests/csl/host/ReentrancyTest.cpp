// Scripts that disconnect, connect again or free the world side from inside the events that
// still use those objects: nothing is deleted while it is in use (run under ASan).

#include <SDL/SDL_net.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Config.h"
#include "Game.h"
#include "NativeCases.h"
#include "NetTestSupport.h"
#include "csl/host/CSLHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "support/EventScript.h"
#include "support/FakeClock.h"
#include "testshard/PlayPackets.h"

using testsupport::EventScript;

namespace {

class Reentrancy : public nettest::ReplacedClientTest {
 protected:
  void TearDown() override {
    pGame.DeleteRetired();
    pCharacterList.Clear();
    nettest::ReplacedClientTest::TearDown();
  }
  void Connect() {
    ASSERT_EQ(pCSLHandler.ExecuteFunction("quarn_connect"), 0);
    ASSERT_NE(pClient, nullptr);
  }
};

TEST_F(Reentrancy, DisconnectingFromTheSpeechEventEndsTheDispatch) {
  hosttest::NativeCases script({}, "var net_speech(const t, const n, const s, const h) { record(t); quarn_disconnect(); }\n");
  Connect();
  network.Deliver(testshard::SpeechPacket(1, 52, "A", "first"));
  network.Deliver(testshard::SpeechPacket(1, 52, "A", "second"));
  testing::internal::CaptureStderr();
  pClient->Poll();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "NET | Disconnecting....\n");
  EXPECT_EQ(pClient, nullptr);
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"first"});
  DeleteRetiredClients();
}

// The handler may still hold world objects: they are only retired until the main loop's step.
TEST_F(Reentrancy, FreeingTheWorldFromAPacketOrTheTimerWaitsForTheLoop) {
  testsupport::FakeClock clock;
  hosttest::NativeCases script({"game_settimer(10, \"later\")"},
                               "var net_speech(const t, const n, const s, const h) { quarn_deinit(); record(t); }\n"
                               "var later() { quarn_deinit(); record(\"later\"); }\n");
  Connect();
  pCharacterList.Add(1, 0, 0, 0, 0x190);
  network.Deliver(testshard::SpeechPacket(1, 52, "A", "words"));
  testing::internal::CaptureStderr();
  pClient->Poll();
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"words"});
  EXPECT_EQ(pCharacterList.Get(1), nullptr);
  EXPECT_GT(pGame.RetiredCount(), 0u);
  pGame.DeleteRetired();
  EXPECT_EQ(pGame.RetiredCount(), 0u);

  script.Run(size_t(0));
  pCharacterList.Add(2, 0, 0, 0, 0x190);
  clock.Advance(10);
  pGame.Handle();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(EventScript::Calls().back(), "later");
  EXPECT_EQ(pCharacterList.Get(2), nullptr);
  EXPECT_GT(pGame.RetiredCount(), 0u);
}

// A port on the loopback interface where nothing listens.
uint16_t ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Through the real transport: the error comes from the constructor of the client that is not
// yet the program's, and the script connects again from there.
TEST(ReentrantConnect, ConnectingAgainFromTheErrorOfAClosedPort) {
  ASSERT_EQ(SDLNet_Init(), 0);
  nettest::SettingsGuard settings;
  SERVER = "127.0.0.1";
  PORT = ClosedPort();
  {
    hosttest::NativeCases script({"{ quarn_connect(); }"},
                                 "var tries = 0;\n"
                                 "var net_error(const code) { record(\"error \" | code); tries++; if (tries < 2) quarn_connect(); }\n");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    script.Run(size_t(0));
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(EventScript::Calls(), (std::vector<std::string>{"error 3", "error 3"}));
    EXPECT_NE(pClient, nullptr);
    testing::internal::CaptureStderr();
    ReplaceClient(nullptr);
    DeleteRetiredClients();
    testing::internal::GetCapturedStderr();
  }
  SDLNet_Quit();
}

}  // namespace
