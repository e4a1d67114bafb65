#include "renderer/DynamicObjects.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "Exceptions.h"
#include "Logger.h"
#include "loaders/MultisLoader.h"
#include "loaders/StaticModels.h"
#include "renderer/Fader.h"
#include "renderer/3d/LightManager.h"
#include "renderer/3d/MapBlock.h"
#include "renderer/3d/MotiveBasedLight.h"
#include "renderer/3d/StaticShape.h"
#include "renderer/particles/ParticleHandler.h"

namespace {

constexpr uint32_t kFirstMulti = 0x4000;

// The parts of the multi an item stands for; null for an item that is no multi, or names none
// the table has (then it makes a roof by itself).
const std::vector<MultiPart>* MultiParts(const cDynamicObject& item) {
  if (item.tileId < kFirstMulti || !pMultisLoader) return nullptr;
  const uint32_t index = item.tileId - kFirstMulti;
  if (index >= uint32_t(cMultisLoader::kMaxMultis)) return nullptr;
  const std::vector<MultiPart>& parts = pMultisLoader->GetMulti(int(index));
  return parts.empty() ? nullptr : &parts;
}

// The block of a world cell, as the map buffer counts them (truncated toward zero).
int BlockOf(int cell) { return cell / 8; }

// The model of the static-model file for a tile, or null.
cStaticModel* ModelOf(uint32_t tileId) {
  cStaticShape* shape = pStaticShapes ? pStaticShapes->GetShape(int(tileId)) : nullptr;
  return shape ? shape->Model() : nullptr;
}

// The lights of an item lying in the world with the model: a light set at its place, lit by the
// lights that reach its block, and the model's own light (the old one was taken away before).
void LightItem(cDynamicObject& item, cStaticModel& model) {
  const int blockX = BlockOf(item.x), blockY = BlockOf(item.y);
  item.lightSet = std::make_unique<cMotiveBasedLight_Entity>(model, double(item.x), double(item.y), float(item.z));
  // A new light set has no sun term yet, also on a record that was kept.
  item.relight = true;
  pLightManager.ForEachLightReaching(blockX, blockY, [&item](cLight3D* light) { item.lightSet->AddLight(light); });
  // Added after the others: the manager hands it to every item, this one included.
  item.pointLight = pLightManager.AddLight(float(item.x), float(item.y), float(item.z), model.Light());
}

// The model's particle effect, on a record that runs none.
void StartModelEffect(cDynamicObject& item, const cStaticModel& model) {
  const cStaticModelEffect* effect = model.Effect();
  if (!effect) return;
  printf("Effect");
  item.effectId = pParticleHandler.AddEffect(*effect, float(item.x), float(item.y), float(item.z) * 0.1f);
}

// What a record holds beyond its fields goes with it: its point light (with its share in every
// light set), its light set and its particle effect.
void ReleaseRecord(cDynamicObject& item) {
  if (item.pointLight) pLightManager.RemoveLight(item.pointLight);
  item.pointLight = nullptr;
  item.lightSet.reset();
  if (item.effectId) pParticleHandler.StopEffect(item.effectId);
  item.effectId = 0;
}

}  // namespace

cDynamicObject::cDynamicObject() = default;
cDynamicObject::~cDynamicObject() = default;

cDynamicObjectList::cDynamicObjectList() = default;
cDynamicObjectList::~cDynamicObjectList() = default;

cDynamicObject* cDynamicObjectList::Add(uint32_t serial) {
  auto found = items_.find(serial);
  if (found != items_.end()) Remove(found);
  auto item = std::make_unique<cDynamicObject>();
  item->serial = serial;
  return items_.emplace(serial, std::move(item)).first->second.get();
}

cDynamicObject* cDynamicObjectList::AddWorldItem(uint32_t serial, uint16_t tileId, uint16_t hue, int x, int y, int z,
                                                 uint32_t amount, uint32_t stackOffset, uint8_t direction,
                                                 uint8_t flags) {
  cDynamicObject* item = Get(serial);
  const bool kept = item && item->x == x && item->y == y && item->z == z;
  if (!kept) item = Add(serial);
  item->x = x, item->y = y, item->z = z;
  item->amount = amount;
  item->stackOffset = stackOffset;
  item->hue = hue;
  item->direction = direction;
  item->tileId = tileId;
  item->flags = flags;
  item->kind = cDynamicObject::kInWorld;
  // What the old model brought goes, whatever the tile is now: a kept record would otherwise
  // burn the fire and shine the light of a model it no longer has.
  ReleaseRecord(*item);
  if (cStaticModel* model = ModelOf(tileId)) {
    LightItem(*item, *model);
    StartModelEffect(*item, *model);
  }
  if (!kept && onAdd_) onAdd_(item);
  return item;
}

void cDynamicObjectList::Clear() {
  for (auto& entry : items_) {
    try {
      ReleaseRecord(*entry.second);
    } catch (const cException&) {
      pLog.Write("exception occur: cDynamicObjectList::Clear()");
    } catch (const std::exception&) {
      pLog.Write("exception occur: cDynamicObjectList::Clear()");
    }
  }
  items_.clear();
}

cDynamicObject* cDynamicObjectList::Get(uint32_t serial) const {
  auto found = items_.find(serial);
  return found == items_.end() ? nullptr : found->second.get();
}

void cDynamicObjectList::Delete(uint32_t serial) {
  auto found = items_.find(serial);
  if (found != items_.end()) Remove(found);
}

void cDynamicObjectList::Remove(Items::iterator found) {
  // Out of the list before anyone hears of it, so that the callback cannot delete it twice.
  std::unique_ptr<cDynamicObject> item = std::move(found->second);
  items_.erase(found);
  if (item->InWorld() && onDelete_) onDelete_(item.get());
  ReleaseRecord(*item);
}

cDynamicObjectList::Items cDynamicObjectList::Release() {
  for (auto& entry : items_) ReleaseRecord(*entry.second);
  return std::exchange(items_, {});
}

int cDynamicObjectList::GetRoofZ(int x, int y, int z) const {
  int roof = kNoRoof;
  auto offer = [&](int64_t height) {
    if (height > z && height < roof) roof = int(height);
  };
  for (const auto& entry : items_) {
    const cDynamicObject& item = *entry.second;
    // Container contents and worn items keep coordinates of another kind.
    if (!item.InWorld()) continue;
    if (const std::vector<MultiPart>* parts = MultiParts(item)) {
      for (const MultiPart& part : *parts) {
        if (int64_t(item.x) + part.x == x && int64_t(item.y) + part.y == y) offer(int64_t(item.z) + part.z);
      }
    } else if (item.x == x && item.y == y) {
      offer(item.z);
    }
  }
  return roof;
}

int cDynamicObjectList::SetFader(uint8_t alpha, cFader* fader, bool below, int z) {
  int attached = 0;
  for (auto& entry : items_) {
    cDynamicObject& item = *entry.second;
    if ((item.z < z) != below || item.alpha != alpha) continue;
    item.fader = fader;
    ++attached;
  }
  return attached;
}

void cDynamicObjectList::FinishFader(const cFader* fader) {
  for (auto& entry : items_) {
    cDynamicObject& item = *entry.second;
    if (!item.fader) continue;
    item.alpha = FaderAlpha(*item.fader);
    if (item.fader == fader) item.fader = nullptr;
  }
}

void cDynamicObjectList::InvalidateLight() {
  for (auto& entry : items_) entry.second->relight = true;
}

void cDynamicObjectList::AddLight(cLight3D* light) {
  for (auto& entry : items_) {
    if (entry.second->lightSet) entry.second->lightSet->AddLight(light);
  }
}

void cDynamicObjectList::RemoveLight(const cLight3D* light) {
  for (auto& entry : items_) {
    cDynamicObject& item = *entry.second;
    if (item.lightSet) item.lightSet->RemoveLight(light);
    if (item.pointLight == light) item.pointLight = nullptr;
  }
}
