// Walking with prediction: each step is checked against the ground, applied to the player's
// character at once and sent with a sequence number; it waits in the walk queue until the
// server acknowledges (0x22) or refuses (0x21) it.

#include "net/Walking.h"

#include "ByteReader.h"
#include "Config.h"
#include "Ticks.h"
#include "net/Client.h"
#include "net/NetworkState.h"
#include "net/PacketHandlers.h"
#include "net/WalkHeight.h"
#include "renderer/CharacterList.h"
#include "sound/SoundMix.h"

namespace {

constexpr uint32_t kWalkInterval = 300;
constexpr uint32_t kRunInterval = 150;
constexpr uint32_t kFootstepInterval = 500;
constexpr uint8_t kFacing = 7;

}  // namespace

cCharacter* cClient::GetPlayerCharacter() const { return pCharacterList.Get(playerSerial_); }

bool cClient::Walk(uint8_t direction) {
  if ((direction & ~cCharacter::kRunning) > kFacing || walkQueue_.size() >= kMaxQueuedSteps) return false;
  const uint32_t now = GetTicks();
  if (int32_t(now - netNextStepTick) < 0) return false;
  cCharacter* player = GetPlayerCharacter();
  if (!player || player->moving) return false;
  // A step the ground refuses still waits its turn, so that holding a key against a wall
  // does not ask the ground every frame.
  netNextStepTick = now + ((direction & cCharacter::kRunning) ? kRunInterval : kWalkInterval);

  WalkStep step{walkSequence_, playerX_, playerY_, 0, direction};
  const int facing = direction & kFacing;
  if (facing == (direction_ & kFacing)) {
    step.x += kDirectionDx[facing];
    step.y += kDirectionDy[facing];
  }
  step.z = IsOnBoat(step.x, step.y) ? GetBoatZ(step.x, step.y) + 10 : GetWalkHeight(step.x, step.y, playerZ_);
  if (step.z == kWalkBlocked) return false;

  Use use(*this);  // a failed send raises the error callback, which may disconnect
  walkQueue_.push_back(step);
  player->destX = float(step.x);
  player->destY = float(step.y);
  player->destZ = float(step.z);
  player->moving = true;
  player->SetDirection(direction);
  playerX_ = step.x;
  playerY_ = step.y;
  playerZ_ = step.z;
  SendWalkRequest(direction, walkSequence_);
  ++walkSequence_;  // 255 is followed by 0
  direction_ = direction;
  return true;
}

void cClient::SendWalkRequest(uint8_t direction, uint8_t sequence) {
  // Sphere's servers take the request without the four bytes of the key.
  const uint8_t request[7] = {0x02, direction, sequence, 0, 0, 0, 0};
  Send(IS_SPHERE ? 3 : sizeof(request), request);
}

bool cClient::WalkRelative(int kind) {
  direction_ = netRunMode ? (direction_ | cCharacter::kRunning) : (direction_ & ~cCharacter::kRunning);
  const uint8_t run = direction_ & cCharacter::kRunning;
  const uint8_t facing = direction_ & kFacing;
  switch (kind) {
    case 0:
      return Walk(uint8_t(((facing + 7) & kFacing) | run));
    case 1:
      return Walk(uint8_t(((facing + 1) & kFacing) | run));
    case 2:
      return Walk(direction_);
    default:
      return false;
  }
}

bool cClient::WalkDirection(uint8_t direction) {
  if (direction_ != direction) Walk(direction);
  return WalkRelative(2);
}

void cClient::PlacePlayer(uint32_t serial, int x, int y, int z, uint8_t direction) {
  walkQueue_.clear();
  walkSequence_ = 0;
  playerSerial_ = serial;
  playerX_ = x;
  playerY_ = y;
  playerZ_ = z;
  direction_ = direction;
}

void cClient::WalkAcknowledged(uint8_t sequence) {
  if (walkQueue_.empty() || walkQueue_.front().sequence != sequence) return;
  const WalkStep step = walkQueue_.front();
  walkQueue_.erase(walkQueue_.begin());
  cCharacter* player = GetPlayerCharacter();
  // Only the newest step confirms where the player is: the steps after an older one are
  // already shown and sent, and the next step starts from the last of them.
  if (player && walkQueue_.empty()) {
    player->destX = float(step.x);
    player->destY = float(step.y);
    player->destZ = float(step.z);
    player->moving = true;
    player->SetDirection(step.direction);
    playerX_ = step.x;
    playerY_ = step.y;
    playerZ_ = step.z;
  }
  PlayFootstep();
}

void cClient::PlayFootstep() {
  const uint32_t now = GetTicks();
  if (!FOOTSTEPS || int32_t(now - lastFootstepTick_) <= int32_t(kFootstepInterval)) return;
  lastFootstepTick_ = now;
  const cCharacter* player = GetPlayerCharacter();
  if (!player || !pSoundMix) return;
  const bool mounted = player->equipment.count(cCharacter::kMountLayer) > 0;
  pSoundMix->PlaySound(mounted ? kMountedFootstepSound : kFootstepSound, int(player->x + 0.5f),
                       int(player->y + 0.5f));
}

void cClient::WalkRefused(uint8_t sequence, int x, int y, int z, uint8_t direction) {
  cCharacter* player = GetPlayerCharacter();
  if (!player) return;
  Use use(*this);  // the position callback and the send may end the connection
  walkQueue_.clear();
  walkSequence_ = 0;
  player->moving = false;
  player->x = player->destX = float(x);
  player->y = player->destY = float(y);
  player->z = player->destZ = float(z);
  player->direction = direction;
  player->facing = cCharacter::FacingOf(direction);
  playerX_ = x;
  playerY_ = y;
  playerZ_ = z;
  direction_ = direction;
  if (OnPlayerPosition) OnPlayerPosition(x, y, z);
  // Tells the server that the client has given up every step after the refused one.
  const uint8_t resync[3] = {0x22, sequence, 0};
  Send(sizeof(resync), resync);
}

// 0x22 move acknowledged: the sequence, then the notoriety, which the client does not use.
void HandleWalkAcknowledged(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  client.WalkAcknowledged(packet.U8());
}

// 0x21 move refused: the sequence and where the player really stands.
void HandleWalkRefused(cClient& client, ByteReader& packet) {
  packet.Skip(1);
  const uint8_t sequence = packet.U8();
  const int x = packet.U16BE();
  const int y = packet.U16BE();
  const uint8_t direction = packet.U8();
  const int z = packet.S8();
  client.WalkRefused(sequence, x, y, z, direction);
}
