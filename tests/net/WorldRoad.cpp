/*
 * Loads the demo world into the game's globals and plays a login between the real client and the
 * test shard, leaving the player in the world for each test. The data is loaded when the fixture
 * is built, before the client exists, and freed after TearDown has removed the client. From then
 * on tests hand packets to Deliver, which marks the end of each batch with a ping and collects
 * what the client sends before answering it. Script events and item messages gather in shared
 * lists that SetUp empties.
 */
#include "WorldRoad.h"

#include <SDL/SDL_net.h>

#include "Config.h"
#include "Game.h"
#include "csl/host/EventForwarders.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetworkState.h"
#include "net/Walking.h"
#include "renderer/Character.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "testshard/LoginPlay.h"

const std::string& DemoWorldData::Path() {
  // Both statics are set up on the first call, so later calls reuse the folder, which lasts until
  // the program ends.
  static const testsupport::ScratchDir folder;
  static const std::string& path = []() -> const std::string& {
    std::string error;
    EXPECT_TRUE(datawriter::DemoWorld::Write(folder.Path(), error)) << error;
    return folder.Path();
  }();
  return path;
}

DemoWorldData::DemoWorldData() {
  MULPATH = Path() + "/";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // The member cwd_ has already written the world and moved into its folder before this body runs.
  pGame.LoadData(MULPATH);
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  pDynamicObjectList.Clear();
  pCharacterList.Clear();
}

DemoWorldData::~DemoWorldData() {
  pDynamicObjectList.Clear();
  pCharacterList.Clear();
  netCorpseEquipment.clear();
  netCorpseSerial = 0;
  testing::internal::CaptureStderr();
  pGame.FreeData();
  testing::internal::GetCapturedStderr();
  MULPATH = "";
}

void WorldRoad::SetUpTestSuite() { ASSERT_EQ(SDLNet_Init(), 0); }

void WorldRoad::TearDownTestSuite() { SDLNet_Quit(); }

WorldRoad::WorldRoad() : data_(std::make_unique<DemoWorldData>()) {}

void WorldRoad::SetUp() {
  // A tick left by an earlier test could lie ahead of the fake clock, which restarts at 10000, and
  // block the first step.
  netNextStepTick = 0;
  netRunMode = 0;
  ItemMessageRecorder::Heard().clear();
  SERVER = "127.0.0.1";
  PORT = shard_.Port();
  // The client is polled from here while the shard waits, so the tests need no loop of their own.
  // There may be no client at that moment.
  shard_.SetPump([] {
    if (pClient) pClient->Poll();
  });

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  pGame.Connect(ForwardNetError);
  pCSLHandler.InstallNetHandlers();
  pClient->OnStartGame = nullptr;  // the game stays in GUI-only mode for the tests after these
  // The player's choices are made as the script would make them.
  bool entered = testshard::AcceptAccountLogin(shard_);
  if (entered) pClient->SelectServer(0);
  entered = entered && shard_.Expect(0xA0) && testshard::RelayToGameServer(shard_, {});
  if (entered) pClient->SelectCharacter(0);
  entered = entered && shard_.Expect(0x5D) &&
            shard_.Send(testshard::LoginConfirmPacket(kPlayer, 0x190, kStartX, kStartY, kYardZ, kStartDirection)) &&
            shard_.Expect(0xBD);
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  // Checked after both captures have ended, so a failed login does not leave the output streams
  // captured.
  ASSERT_TRUE(entered) << shard_.Error();
  // Throws away the events of the login itself.
  TakeEvents();
}

void WorldRoad::TearDown() {
  testing::internal::CaptureStderr();
  ReplaceClient(nullptr);
  DeleteRetiredClients();
  pGUIHandler.Reset();
  testing::internal::GetCapturedStderr();
}

bool WorldRoad::Deliver(const std::vector<testshard::Bytes>& packets) {
  // The client answers a ping with its very bytes, after everything that came before it.
  const uint8_t ping = ++nextPing_;
  std::vector<testshard::Bytes> batch = packets;
  batch.push_back(testshard::PingPacket(ping));
  replies_.clear();
  if (!shard_.SendBatch(batch)) {
    ADD_FAILURE() << shard_.Error();
    return false;
  }
  for (testshard::ClientPacket packet; shard_.ReadPacket(&packet);) {
    if (packet.bytes == testshard::PingPacket(ping)) return true;
    // Whatever comes before the ping's answer was sent by the client on its own account.
    replies_.push_back(packet);
  }
  ADD_FAILURE() << shard_.Error();
  return false;
}

std::vector<std::string> WorldRoad::TakeEvents() {
  std::vector<std::string> events;
  events.swap(testsupport::EventScript::Calls());
  return events;
}

std::string EquipmentText(const cEquipEntry& entry) {
  char text[64];
  // Layer 5, serial 0x40000001, hue 33, animation 400 and art 0x1517 give
  // "5:40000001,33,400,1517".
  snprintf(text, sizeof(text), "%d:%x,%d,%d,%x", entry.layer, entry.serial, entry.hue, entry.animationId, entry.itemId);
  return text;
}

int ItemMessageRecorder::HandleMessage(const gui_message* message) {
  switch (message->type) {
    case gui_message::kContentsChanged:
    case gui_message::kEquipmentChanged:
      Heard().push_back(std::to_string(message->type) + "(" + std::to_string(message->a1) + ")");
      break;
    case gui_message::kItemAdded:
      Heard().push_back("14(" + std::to_string(message->a1) + "," + std::to_string(message->a2) + ")");
      break;
    default:
      break;
  }
  return 0;
}

std::vector<std::string>& ItemMessageRecorder::Heard() {
  static std::vector<std::string> heard;
  return heard;
}
