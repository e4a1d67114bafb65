#include "renderer/Character.h"

#include <cmath>

#include "Ticks.h"
#include "renderer/MountTable.h"
#include "renderer/particles/ParticleHandler.h"

namespace {

// Degrees per second of turning, and cells per second of walking.
constexpr float kTurnSpeed = 500;
constexpr float kWalkSpeed = 5;
// Farther from its destination than this, a character jumps there: lag never makes it race.
constexpr float kLongestWalk = 5;

}  // namespace

cEquipEntry* cCharacter::AddEquip(int layer) {
  cEquipEntry& entry = equipment[layer];
  entry.layer = uint16_t(layer);
  return &entry;
}

cEquipEntry* cCharacter::GetEquip(int layer) {
  auto found = equipment.find(layer);
  return found == equipment.end() ? nullptr : &found->second;
}

int cCharacter::MountType() const {
  auto mount = equipment.find(kMountLayer);
  return mount == equipment.end() ? 0 : GetMountInfo(mount->second.itemId).type;
}

void cCharacter::SetEffect(uint32_t id) {
  if (effectId) pParticleHandler.StopEffect(effectId);
  effectId = id;
}

void cCharacter::Handle(float dt) {
  if (effectId) pParticleHandler.MoveEffect(effectId, x, y, z * 0.1f);
  ChooseAnimation(GetTicks());
  // The game's time steps are scaled down: walks and turns at three quarters of their speed.
  const float t = dt * 0.75f;
  Turn(t);
  if (moving) Walk(t == 0 ? 0.01f : t);
}

void cCharacter::Turn(float t) {
  const float target = FacingOf(direction);
  if (facing == target) return;
  // The short way round.
  float d = facing - target;
  if (d >= 180) {
    d -= 360;
  } else if (d < -180) {
    d += 360;
  }
  const float step = t * kTurnSpeed;
  if (step > std::fabs(d)) {
    facing = target;
    return;
  }
  facing = std::fmod(facing + (d > 0 ? -step : step), 360.0f);
  if (facing < 0) facing += 360;
}

void cCharacter::Walk(float t) {
  const float dx = destX - x, dy = destY - y;
  const float dz = (destZ - z) * 0.1f;  // heights count a tenth of a cell
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (distance < t * kWalkSpeed || distance > kLongestWalk) {
    x = destX, y = destY, z = destZ;
    moving = false;
    return;
  }
  const float stride = t * kWalkSpeed / distance;
  x += dx * stride;
  y += dy * stride;
  z += dz * stride * 10;
}
