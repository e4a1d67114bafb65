/*
 * Answers questions about the shard's mobiles and items and turns them into packets. Items lie in
 * one flat map, and an item's place decides how its parent is read: a container's serial when
 * inside, a mobile's when worn. Contents, equipment and ownership are worked out from these links
 * at each call, so moving an item means changing the item alone.
 */
#include "testshard/ShardWorld.h"

#include "datawriter/DemoWorld.h"

namespace testshard {

namespace {

// Serves both the const and the plain lookups: the return type follows the map's constness. The
// pointer aims into the map itself, so changes through it change the world.
template <class Map>
auto Find(Map& map, uint32_t serial) -> decltype(&map.begin()->second) {
  auto found = map.find(serial);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

ShardMobile* ShardWorld::FindMobile(uint32_t serial) { return Find(mobiles_, serial); }
const ShardMobile* ShardWorld::FindMobile(uint32_t serial) const { return Find(mobiles_, serial); }
ShardItem* ShardWorld::FindItem(uint32_t serial) { return Find(items_, serial); }
const ShardItem* ShardWorld::FindItem(uint32_t serial) const { return Find(items_, serial); }

std::vector<const ShardItem*> ShardWorld::ItemsIn(uint32_t container) const {
  std::vector<const ShardItem*> inside;
  for (const auto& [serial, item] : items_) {
    // The place is checked too, since a worn item's parent is a mobile. Only direct contents
    // count; what lies in a bag inside is listed under the bag.
    if (item.place == ShardItem::Place::Inside && item.parent == container) inside.push_back(&item);
  }
  return inside;
}

const ShardItem* ShardWorld::WornOn(uint32_t mobile, uint8_t layer) const {
  for (const auto& [serial, item] : items_) {
    if (item.place == ShardItem::Place::Worn && item.parent == mobile && item.layer == layer) return &item;
  }
  return nullptr;
}

uint32_t ShardWorld::Owner(const ShardItem& item) const {
  const ShardItem* at = &item;
  // Climbs from container to container: for a coin in a bag in a worn backpack, the third step
  // returns the wearer. The depth limit ends the climb even if containers hold each other in a
  // circle. A parent that is no known item also gives 0.
  for (int depth = 0; at && depth < kDeepestNesting; ++depth) {
    if (at->place == ShardItem::Place::Worn) return at->parent;
    if (at->place == ShardItem::Place::Ground) return 0;
    at = FindItem(at->parent);
  }
  return 0;
}

bool ShardWorld::Passable(int x, int y) const {
  if (datawriter::DemoWorld::IsImpassable(x, y)) return false;
  for (const auto& [serial, item] : items_) {
    // Items worn or inside a container are left out, as their x and y are no position on the
    // ground. Mobiles do not block.
    if (item.place == ShardItem::Place::Ground && item.x == x && item.y == y &&
        datawriter::DemoWorld::IsImpassableTile(item.art)) {
      return false;
    }
  }
  return true;
}

Bytes ShardWorld::MobilePacketOf(const ShardMobile& shown) const {
  Mobile mobile = shown.mobile;
  // The equipment is rebuilt from the items on a copy, so entries already in the mobile's own list
  // are neither sent nor doubled.
  mobile.equipment.clear();
  for (const auto& [serial, item] : items_) {
    if (item.place != ShardItem::Place::Worn || item.parent != mobile.serial) continue;
    Mobile::Worn worn{item.serial, item.art, item.layer, {}};
    if (item.hue) worn.hue = item.hue;
    mobile.equipment.push_back(worn);
  }
  return MobilePacket(mobile);
}

Bytes ShardWorld::ItemPacket(const ShardItem& item) const {
  switch (item.place) {
    case ShardItem::Place::Worn:
      return WornItemPacket(item.serial, item.art, item.layer, item.parent, item.hue);
    case ShardItem::Place::Inside:
      return AddToContainerPacket({item.serial, item.art, item.amount, item.x, item.y, item.parent, item.hue});
    case ShardItem::Place::Ground:
      break;
  }
  WorldItem shown;
  shown.serial = item.serial;
  shown.art = item.art;
  // Amounts of 0 and 1 and a hue of 0 leave the fields of WorldItem at their defaults.
  if (item.amount > 1) shown.amount = item.amount;
  shown.x = item.x;
  shown.y = item.y;
  shown.z = item.z;
  if (item.hue) shown.hue = item.hue;
  return WorldItemPacket(shown);
}

Bytes ShardWorld::ContentsPacket(uint32_t container) const {
  std::vector<ContainerItem> contents;
  for (const ShardItem* item : ItemsIn(container)) {
    contents.push_back({item->serial, item->art, item->amount, item->x, item->y, container, item->hue});
  }
  return ContainerContentsPacket(contents);
}

}  // namespace testshard
