/*
 * Plays the client as a user would, with real pointer and key input on one side and a test shard
 * on the other. SetUp logs in and places a mobile and a chest near the player. Input helpers run
 * frames until SDL reports the new state, so a test can check results as soon as they return.
 * Deliver sends packets and gathers the client's replies up to a ping's echo; Sent and its
 * relatives hand those replies out once and clear them.
 */
#include "WorldPointer.h"

#include <SDL/SDL_net.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Config.h"
#include "csl/host/EventForwarders.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetTestSupport.h"
#include "net/NetworkState.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "testshard/LoginPlay.h"
#include "testshard/PlayPackets.h"

void WorldPointer::SetUpTestSuite() { ASSERT_EQ(SDLNet_Init(), 0); }

void WorldPointer::TearDownTestSuite() { SDLNet_Quit(); }

void WorldPointer::SetUp() {
  WorldFrame::SetUp();
  // A fatal failure or skip in the base SetUp returns only from that function, so it has to be
  // checked here.
  if (IsSkipped() || HasFatalFailure()) return;
  netNextStepTick = 0;
  netRunMode = 0;
  pSDLEvent = &pump_;
  ASSERT_TRUE(display_.IsOpen());
  xwindow_ = display_.FindWindowOf(getpid());
  ASSERT_NE(xwindow_, 0u);

  SERVER = "127.0.0.1";
  PORT = shard_.Port();
  // Must be set before the login: the shard's waits need frames to run, or the client would never
  // answer.
  shard_.SetPump([this] { Frame(); });
  // No ASSERT may stand between here and the end of the captures, since its early return would
  // leave them open. The steps collect their result in entered instead, and each is skipped once
  // an earlier one has failed.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  pGame.Connect(ForwardNetError);
  pCSLHandler.InstallNetHandlers();
  // The player's choices are made as the script would make them.
  bool entered = testshard::AcceptAccountLogin(shard_);
  if (entered) pClient->SelectServer(0);
  entered = entered && shard_.Expect(0xA0) && testshard::RelayToGameServer(shard_, {});
  if (entered) pClient->SelectCharacter(0);
  entered = entered && shard_.Expect(0x5D) &&
            shard_.Send(testshard::LoginConfirmPacket(kPlayer, 0x190, kPlayerX, kPlayerY, kYardZ, 2)) &&
            shard_.Expect(0xBD);
  testshard::Mobile mobile;
  mobile.serial = kMobile;
  mobile.x = kMobileX, mobile.y = kMobileY, mobile.z = kYardZ;
  testshard::WorldItem chest;
  chest.serial = kChest;
  chest.art = datawriter::DemoWorld::kChest;
  chest.x = kChestX, chest.y = kChestY, chest.z = kYardZ;
  entered = entered && Deliver({testshard::MobilePacket(mobile), testshard::WorldItemPacket(chest)});
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(entered) << shard_.Error();
  ASSERT_NE(pCharacterList.Get(kMobile), nullptr);
  ASSERT_NE(pDynamicObjectList.Get(kChest), nullptr);
  pGame.Render();  // the camera goes to the player, and the picks see the frame's view
  // Parks the pointer near the top edge; the events and replies gathered so far are then dropped,
  // so a test starts with empty lists.
  MoveTo(WIDTH / 2, 10);
  TakeEvents();
  replies_.clear();
}

void WorldPointer::TearDown() {
  if (!window_) return;
  // A test that failed half way may have left a button down.
  for (unsigned button = 1; button <= 3; ++button) {
    if (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(button)) display_.ReleaseButton(button);
  }
  testing::internal::CaptureStderr();
  ReplaceClient(nullptr);
  DeleteRetiredClients();
  pGUIHandler.Reset();
  testing::internal::GetCapturedStderr();
  // The global points at this fixture's own pump, so it must be cleared before the fixture is
  // destroyed.
  pSDLEvent = nullptr;
  pGame.SetTargetMode(0);
  WorldFrame::TearDown();
}

// Input comes first, so the game step sees it in the same frame; the network follows. There may be
// no client, as after TearDown replaces it with null.
void WorldPointer::Frame() {
  pump_.Poll();
  pGame.Handle();
  if (pClient) pClient->Poll();
}

// The condition is tested before the first frame, so one that already holds runs no frame at all.
// The deadline uses real time, not clock_, because input arrives from the display in real time.
bool WorldPointer::FramesUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void WorldPointer::MoveTo(int x, int y) {
  display_.MovePointer(xwindow_, x, y);
  // SDL's position changes during the poll, but Frame finishes before the next test, so the game
  // has handled the motion on return. Moving to where the pointer already is runs no frame.
  EXPECT_TRUE(FramesUntil([x, y] {
    int mouseX = 0, mouseY = 0;
    SDL_GetMouseState(&mouseX, &mouseY);
    return mouseX == x && mouseY == y;
  })) << "the pointer did not reach " << x << ", " << y;
}

void WorldPointer::Press(unsigned button) {
  display_.PressButton(button);
  // SDL_BUTTON makes a mask from the number: button 3 is 1 << 2, or 4.
  EXPECT_TRUE(FramesUntil([button] { return SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(button); }));
}

void WorldPointer::Release(unsigned button) {
  display_.ReleaseButton(button);
  EXPECT_TRUE(FramesUntil([button] { return !(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(button)); }));
}

void WorldPointer::ClickHere(unsigned button) {
  Press(button);
  Release(button);
}

// Works for modifier keys only: another key leaves the modifier state unchanged, and the wait
// would fail after its five seconds.
void WorldPointer::HoldKey(KeySym key) {
  display_.HoldKey(key);
  EXPECT_TRUE(FramesUntil([] { return SDL_GetModState() != KMOD_NONE; }));
}

// Waits until no modifier is left, so with two held, releasing the first would time out.
void WorldPointer::ReleaseKey(KeySym key) {
  display_.ReleaseKey(key);
  EXPECT_TRUE(FramesUntil([] { return SDL_GetModState() == KMOD_NONE; }));
}

// Advancing the clock does nothing by itself; the frame after it lets the waiting click take
// effect.
void WorldPointer::LetClickWaitPass() {
  clock_.Advance(ClickTracker::kDoubleClickTime);
  Frame();
}

void WorldPointer::PixelOfWorld(float x, float y, float z, int& mouseX, int& mouseY) const {
  int px = 0, py = 0;
  ASSERT_TRUE(PixelOf(x, y, z, px, py));
  // PixelOf counts rows from the bottom and the mouse from the top: with a HEIGHT of 600, row 0
  // becomes 599. If the ASSERT fails, only this helper returns and the caller goes on with the
  // values it passed in.
  mouseX = px, mouseY = HEIGHT - 1 - py;
}

void WorldPointer::MoveOverChest() {
  int x = 0, y = 0;
  PixelOfWorld(kChestX + 0.5f, kChestY + 0.5f, kYardZ + 5, x, y);  // the middle of its lid
  MoveTo(x, y);
}

void WorldPointer::MoveOverMobile() {
  int x = 0, y = 0;
  PixelOfWorld(kMobileX + 0.5f, kMobileY + 0.5f, kYardZ + 8, x, y);  // half way up its body
  MoveTo(x, y);
}

void WorldPointer::MoveOverSky() { MoveTo(WIDTH / 2, 2); }

bool WorldPointer::Deliver(const std::vector<testshard::Bytes>& packets) {
  // The client answers a ping with its very bytes, after everything it sent before it.
  const uint8_t ping = ++nextPing_;
  std::vector<testshard::Bytes> batch = packets;
  batch.push_back(testshard::PingPacket(ping));
  if (!shard_.SendBatch(batch)) return false;
  // Packets read before the echo are kept in replies_ across calls, and the echo itself is not. A
  // failed read ends the loop and reports false.
  for (testshard::ClientPacket packet; shard_.ReadPacket(&packet);) {
    if (packet.bytes == testshard::PingPacket(ping)) return true;
    replies_.push_back(packet);
  }
  return false;
}

std::vector<testshard::ClientPacket> WorldPointer::Sent() {
  // Delivering nothing still sends the ping, which brings in whatever the client has sent up to
  // now.
  EXPECT_TRUE(Deliver({})) << shard_.Error();
  std::vector<testshard::ClientPacket> sent;
  sent.swap(replies_);
  return sent;
}

testshard::Bytes WorldPointer::FirstSent() {
  // The whole list is taken, so packets after the first are dropped too.
  const std::vector<testshard::ClientPacket> sent = Sent();
  return sent.empty() ? testshard::Bytes{} : sent.front().bytes;
}

std::vector<uint8_t> WorldPointer::SentIds() {
  std::vector<uint8_t> ids;
  for (const testshard::ClientPacket& packet : Sent()) ids.push_back(packet.Id());
  return ids;
}

std::vector<std::string> WorldPointer::TakeEvents() {
  std::vector<std::string> events;
  // Swapping with an empty list takes the recorded script calls and clears the shared log in one
  // step.
  events.swap(testsupport::EventScript::Calls());
  return events;
}
