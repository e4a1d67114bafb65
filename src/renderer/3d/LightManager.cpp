/*
 * Owns the point lights and passes the coming and going of each one on to the map buffer and the
 * dynamic object list.
 */
#include "renderer/3d/LightManager.h"

#include <algorithm>

#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"

cLight3D* cLightManager::AddLight(float x, float y, float z, const cStaticModelLight* definition) {
  if (!definition) return nullptr;
  cLight3D* light = lights_.emplace_back(MakeLight(x, y, z, *definition)).get();
  // Without a map buffer (between quarn_deinit and quarn_init) only the items take it.
  if (pMapbuffer) pMapbuffer->AddLight(light);
  pDynamicObjectList.AddLight(light);
  return light;
}

void cLightManager::RemoveLight(cLight3D* light) {
  if (!light) return;
  if (pMapbuffer) pMapbuffer->RemoveLight(light);
  pDynamicObjectList.RemoveLight(light);
  auto held = std::find_if(lights_.begin(), lights_.end(), [light](const auto& own) { return own.get() == light; });
  // Erasing deletes the light, so this comes after the blocks and items have let go of it.
  if (held != lights_.end()) lights_.erase(held);
}

void cLightManager::Update(uint32_t ticks) {
  for (const auto& light : lights_) light->Update(ticks);
}

// Goes through RemoveLight so that each light is detached before it is deleted; working from the
// back moves no other entry.
void cLightManager::Clear() {
  while (!lights_.empty()) RemoveLight(lights_.back().get());
}

void cLightManager::ForEachLightReaching(int blockX, int blockY,
                                         const std::function<void(cLight3D* light)>& visit) const {
  for (const auto& light : lights_) {
    if (light->Reaches(blockX, blockY)) visit(light.get());
  }
}
