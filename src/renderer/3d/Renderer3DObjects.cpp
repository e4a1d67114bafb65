// The renderer's side of the world items: drawing them and the dragged item's preview through
// their static models, and picking them together with the characters.

#include "renderer/3d/Renderer3D.h"

#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/MapBlock.h"
#include "renderer/3d/MotiveBasedLight.h"
#include "renderer/3d/SceneLighting.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/3d/StaticShape.h"

namespace {

constexpr float kNoHit = 1000000;

cStaticShape* ShapeOf(uint32_t tileId) { return pStaticShapes ? pStaticShapes->GetShape(int(tileId)) : nullptr; }

// A cell relative to the camera's block, as everything is drawn.
float DrawnX(int64_t x) { return float(x - 8 * int64_t(pCamera.blockX)); }
float DrawnY(int64_t y) { return float(y - 8 * int64_t(pCamera.blockY)); }

}  // namespace

bool Renderer3D::InViewRange(int64_t x, int64_t y) const {
  const int64_t reach = int64_t(viewDistance_);
  return x >= (pCamera.blockX - reach) * 8 && x <= (pCamera.blockX + reach) * 8 &&
         y >= (pCamera.blockY - reach) * 8 && y <= (pCamera.blockY + reach) * 8;
}

void Renderer3D::SetPreview(uint16_t artId, int x, int y, int z) {
  previewArt_ = artId;
  previewX_ = x, previewY_ = y, previewZ_ = z;
}

void Renderer3D::DrawItems() const {
  for (const auto& entry : pDynamicObjectList.GetItems()) {
    cDynamicObject& item = *entry.second;
    // What containers hold and characters wear has coordinates of another kind.
    if (!item.InWorld() || !InViewRange(item.x, item.y)) continue;
    if (item.fader) item.alpha = FaderAlpha(*item.fader);
    cStaticShape* shape = ShapeOf(item.tileId);
    if (!shape) continue;
    if (item.lightSet) LightItem(item);
    shape->Render(pSceneMaker, DrawnX(item.x), DrawnY(item.y), float(item.z) * 0.1f, item.alpha);
  }
}

void Renderer3D::LightItem(cDynamicObject& item) {
  if (item.relight) {
    item.lightSet->CalcSunLight(pSceneLighting.ambient, pSceneLighting.diffuse, &pSceneLighting.sun);
    item.relight = false;
  }
  // The model's vertex array is shared by all its placements: lit for this item, then drawn.
  item.lightSet->Combine();
}

void Renderer3D::DrawPreview() const {
  if (previewArt_ == 0) return;
  if (cStaticShape* shape = ShapeOf(previewArt_)) {
    shape->Render(pSceneMaker, DrawnX(previewX_), DrawnY(previewY_), float(previewZ_) * 0.1f, 255);
  }
}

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
    cCharacter* hit = pCharacterList.Pick(origin, direction, DrawnX(0), DrawnY(0), 0, distance);
    if (hit && distance < itemDistance) {
      // In first person the player's own body is in the way of everything.
      if (!(cameraFirstPerson && hit == PlayerCharacter())) *character = hit;
      return;
    }
  }
  if (item) *item = nearestItem;
}

cDynamicObject* Renderer3D::PickItem(const Vector3& origin, const Vector3& direction, float& distance) const {
  cDynamicObject* nearest = nullptr;
  for (const auto& entry : pDynamicObjectList.GetItems()) {
    cDynamicObject& item = *entry.second;
    if (!item.InWorld() || item.alpha != 255) continue;
    cStaticShape* shape = ShapeOf(item.tileId);
    float hit = kNoHit;
    if (!shape || !shape->RayIntersect(origin, direction, DrawnX(item.x), DrawnY(item.y), float(item.z), hit)) {
      continue;
    }
    if (hit < distance) distance = hit, nearest = &item;
  }
  return nearest;
}
