#include "gui/ItemContainer.h"

#include "Config.h"
#include "Game.h"
#include "Ticks.h"
#include "gui/TexturedQuad.h"
#include "loaders/ArtLoader.h"
#include "renderer/DynamicObjects.h"
#include "renderer/Texture.h"

namespace GUI {

namespace {

// Gold, silver and copper coins show a bigger pile for more coins in the next two arts.
bool IsCoinModel(uint16_t model) { return model == 3818 || model == 3821 || model == 3824; }
constexpr uint16_t kFirstCoinArt = 3818;
constexpr uint16_t kLastCoinArt = 3826;
// A stack of other items shows a second copy this far right and down.
constexpr int32_t kStackOffset = 6;

uint16_t PileModel(uint16_t model, uint32_t amount) {
  if (amount >= 20) return uint16_t(model + 2);
  if (amount >= 10) return uint16_t(model + 1);
  return model;
}

}  // namespace

std::unique_ptr<ItemEntry> MakeItemEntry(uint32_t serial, int32_t x, int32_t y, uint16_t model) {
  if (IsCoinModel(model)) {
    if (const cDynamicObject* item = pDynamicObjectList.Get(serial)) model = PileModel(model, item->amount);
  }
  // Between releasing and loading the data the views show nothing.
  if (!pArtLoader.IsOpen()) return nullptr;
  Texture* texture = pArtLoader.LoadArt(model + cArtLoader::kFirstStatic, true, false);
  if (!texture) return nullptr;
  auto entry = std::make_unique<ItemEntry>();
  entry->texture = TextureRef::Adopt(texture);
  entry->x = x;
  entry->y = y;
  entry->serial = serial;
  entry->model = model;
  return entry;
}

ItemContainer::ItemContainer(int32_t x, int32_t y, uint32_t containerSerial)
    : Control(kTypeItemContainer), containerSerial_(containerSerial) {
  this->x = x;
  this->y = y;
  width = height = kSize;
  flags = 0;
}

void ItemContainer::AddItem(const cDynamicObject& item) {
  // Items lying in the world name no container; only held and worn ones are shown.
  if (item.parent != containerSerial_ || item.InWorld()) return;
  std::unique_ptr<ItemEntry> entry = MakeItemEntry(item.serial, item.x, item.y, uint16_t(item.tileId));
  if (entry) entries_.emplace(item.serial, std::move(entry));
}

void ItemContainer::RemoveItem(uint32_t serial) { entries_.erase(serial); }

void ItemContainer::Clear() { entries_.clear(); }

void ItemContainer::Refresh() {
  Clear();
  for (const auto& entry : pDynamicObjectList.GetItems()) AddItem(*entry.second);
}

const ItemEntry* ItemContainer::HitItem(int32_t px, int32_t py) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const ItemEntry& entry = *it->second;
    const Texture& texture = *entry.texture.Get();
    const int64_t d = int64_t(px) - x - entry.x;
    const int64_t e = int64_t(py) - y - entry.y;
    if (const HitMask* mask = texture.GetHitMask()) {
      // The art is stored bottom row first.
      if (d >= 0 && d < mask->width && e >= 0 && e < mask->height && mask->IsHit(int(d), int(mask->height - e - 1))) {
        return &entry;
      }
    } else if (d >= 0 && d < texture.GetImageWidth() && e >= 0 && e < texture.GetImageHeight()) {
      return &entry;
    }
  }
  return nullptr;
}

int ItemContainer::HandleMessage(const gui_message* message) {
  if (!message || containerSerial_ == 0) return 0;
  switch (message->type) {
    case gui_message::kMouseDown:
      if (const ItemEntry* entry = HitItem(message->a1, message->a2)) {
        clicks_.Press(entry->serial, entry->model, message->a1, message->a2);
        return 1;
      }
      return 0;
    case gui_message::kMouseUp:
      return clicks_.Release(message->a1, message->a2, GetTicks(), Messages()) ? 1 : 0;
    case gui_message::kMouseMotion:
      return OnMotion(message->a1, message->a2);
    case gui_message::kContentsChanged:
      // Not taken, so that every view of the container refreshes.
      if (uint32_t(message->a1) == containerSerial_) Refresh();
      return 0;
    case gui_message::kItemAdded:
      if (uint32_t(message->a1) != containerSerial_) return 0;
      if (const cDynamicObject* item = pDynamicObjectList.Get(uint32_t(message->a2))) AddItem(*item);
      return 1;
    case gui_message::kTimerTick:
      clicks_.Tick(uint32_t(message->a1), Messages());
      return 0;
    default:
      return 0;
  }
}

int ItemContainer::OnMotion(int32_t px, int32_t py) {
  // The tooltip's script may close this view or its window; what follows uses only the view's
  // own state, which lives on until the input pump has returned.
  Hover(px, py);
  if (const uint32_t dragged = clicks_.StartDrag(px, py, Messages())) {
    RemoveItem(dragged);
    return 1;
  }
  return clicks_.PressedSerial() != 0 ? 1 : 0;
}

void ItemContainer::Hover(int32_t px, int32_t py) {
  if (const ItemEntry* entry = HitItem(px, py)) {
    hoveredSerial_ = entry->serial;
    if (AOSTOOLTIPS == 0 || tooltipShown) return;
    // An entry whose item has gone asks for nothing.
    if (const cDynamicObject* item = pDynamicObjectList.Get(entry->serial)) {
      tooltipShown = true;
      pGame.RequestTooltip(item->serial, int(item->tooltipLines.size()));
    }
    return;
  }
  hoveredSerial_ = 0;
  const bool hide = AOSTOOLTIPS != 0 && tooltipShown && pGame.TooltipCallback;
  tooltipShown = false;
  if (hide) pGame.TooltipCallback(0, 0, pGame.GetMouseX(), pGame.GetMouseY());
}

void ItemContainer::Draw(GumpCache& cache) {
  Control::Draw(cache);
  for (const auto& pair : entries_) {
    const ItemEntry& entry = *pair.second;
    const cDynamicObject* item = pDynamicObjectList.Get(entry.serial);
    if (!item) continue;
    const Texture* texture = entry.texture.Get();
    const uint8_t alpha = entry.serial == hoveredSerial_ ? GetAlpha() / 2 : GetAlpha();
    const bool pile = item->tileId >= kFirstCoinArt && item->tileId <= kLastCoinArt;
    const int copies = item->amount < 2 || pile ? 1 : 2;
    for (int k = 0; k < copies; ++k) {
      const int32_t drawX = x + entry.x + kStackOffset * k;
      const int32_t drawY = y + entry.y + kStackOffset * k;
      // Art is stored bottom row first.
      if (item->hue != 0) {
        DrawHuedTexture(drawX, drawY, texture->GetWidth(), texture->GetHeight(), texture, item->hue, alpha, true);
      } else {
        DrawTexture(texture, drawX, drawY, texture->GetWidth(), texture->GetHeight(), alpha, true);
      }
    }
  }
}

int32_t ItemContainer::GetDropTarget(int32_t px, int32_t py, int32_t* dropX, int32_t* dropY, int32_t* character) {
  if (dropX) *dropX = px - x;
  if (dropY) *dropY = py - y;
  if (character) *character = 0;
  return int32_t(containerSerial_);
}

}  // namespace GUI
