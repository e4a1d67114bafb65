// The renderer's side of the world's characters and items: picking them.

#include "renderer/3d/Renderer3D.h"

#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/StaticShape.h"

namespace {

constexpr float kNoHit = 1000000;

bool IsPlayer(const cCharacter& character) { return pClient && pClient->GetPlayerSerial() == character.serial; }

}  // namespace

void Renderer3D::PickObject(int mouseX, int mouseY, cDynamicObject** item, cCharacter** character) {
  if (item) *item = nullptr;
  if (character) *character = nullptr;
  pCamera.ApplyView();
  Vector3 direction, origin;
  pCamera.GetPickRay(mouseX, mouseY, direction, origin);
  float itemDistance = kNoHit;
  cDynamicObject* nearestItem = PickItem(origin, direction, itemDistance);
  if (character) {
    float distance = kNoHit;
    cCharacter* hit = pCharacterList.Pick(origin, direction, -8.0f * float(pCamera.blockX),
                                          -8.0f * float(pCamera.blockY), 0, distance);
    if (hit && distance < itemDistance) {
      // In first person the player's own body is in the way of everything.
      if (!(cameraFirstPerson && IsPlayer(*hit))) *character = hit;
      return;
    }
  }
  if (item) *item = nearestItem;
}

cDynamicObject* Renderer3D::PickItem(const Vector3& origin, const Vector3& direction, float& distance) const {
  if (!pStaticShapes) return nullptr;
  cDynamicObject* nearest = nullptr;
  for (const auto& entry : pDynamicObjectList.GetItems()) {
    cDynamicObject& item = *entry.second;
    if (!item.InWorld() || item.alpha != 255) continue;
    cStaticShape* shape = pStaticShapes->GetShape(int(item.tileId));
    float hit = kNoHit;
    if (!shape || !shape->RayIntersect(origin, direction, float(item.x - 8 * int64_t(pCamera.blockX)),
                                       float(item.y - 8 * int64_t(pCamera.blockY)), float(item.z), hit)) {
      continue;
    }
    if (hit < distance) distance = hit, nearest = &item;
  }
  return nearest;
}
