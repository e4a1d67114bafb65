#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "gui/Control.h"
#include "gui/ItemClicks.h"
#include "renderer/TextureRef.h"

struct cDynamicObject;

namespace GUI {

// One item as a view shows it: its art at its place inside the container.
struct ItemEntry {
  TextureRef texture;
  int32_t x = 0;
  int32_t y = 0;
  uint32_t serial = 0;
  uint16_t model = 0;  // the art drawn, which for coins shows the size of the pile
};

// The entry of an item, or null when its art is missing or the art file is not open.
std::unique_ptr<ItemEntry> MakeItemEntry(uint32_t serial, int32_t x, int32_t y, uint16_t model);

// The items inside one container of the world (a backpack, a chest, a corpse) as their art,
// each where the server put it. Clicks, double clicks and drags of the items go to the root
// for the game; hovering an item asks the game for its tooltip; the network keeps the view
// current through the contents-changed and item-added messages. It neither takes the focus,
// moves nor closes by itself, and with the container serial 0 it ignores everything.
class ItemContainer : public Control {
 public:
  static constexpr int32_t kSize = 256;

  // Set while an item view's hover tooltip is shown: one for all views.
  static inline bool tooltipShown = false;

  // Empty until the first refresh.
  ItemContainer(int32_t x, int32_t y, uint32_t containerSerial);

  // Adds the entry of an item held in this container; an item already shown keeps its entry.
  void AddItem(const cDynamicObject& item);
  void RemoveItem(uint32_t serial);
  void Clear();
  // Builds the entries again from the world's items.
  void Refresh();
  // The entry under a point in the parent's coordinates, the one drawn last first.
  const ItemEntry* HitItem(int32_t px, int32_t py) const;

  int HandleMessage(const gui_message* message) override;
  void Draw(GumpCache& cache) override;
  int32_t GetDropTarget(int32_t x, int32_t y, int32_t* dropX, int32_t* dropY, int32_t* character) override;

  uint32_t GetContainerSerial() const { return containerSerial_; }
  uint32_t GetHoveredSerial() const { return hoveredSerial_; }
  const std::map<uint32_t, std::unique_ptr<ItemEntry>>& Entries() const { return entries_; }

 private:
  int OnMotion(int32_t px, int32_t py);
  void Hover(int32_t px, int32_t py);

  uint32_t containerSerial_;
  ItemClicks clicks_;
  uint32_t hoveredSerial_ = 0;
  std::map<uint32_t, std::unique_ptr<ItemEntry>> entries_;
};

}  // namespace GUI
