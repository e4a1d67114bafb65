#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testshard/ShardPackets.h"
#include "testshard/WorldPackets.h"

// What the demo shard knows of its world while a player is in it: the mobiles, the items and
// where each lies, and the packets that show them to the client.
namespace testshard {

// Items have serials of their own range, as the game's servers give them.
inline constexpr uint32_t kFirstItemSerial = 0x40000001;
// Containers inside containers are looked through this deep at most.
inline constexpr int kDeepestNesting = 16;

struct ShardItem {
  enum class Place { Ground, Inside, Worn };
  uint32_t serial = 0;
  uint16_t art = 0;
  uint16_t amount = 1;
  uint16_t hue = 0;
  std::string name;
  Place place = Place::Ground;
  int x = 0, y = 0, z = 0;  // the cell on the ground, or the position inside the container
  uint32_t parent = 0;      // the container or the wearer
  uint8_t layer = 0;        // when worn
  uint16_t gump = 0;        // the container gump when it is a container, else 0
  bool movable = true;
};

struct ShardMobile {
  Mobile mobile;  // its equipment comes from the worn items
  std::string name;
  std::string title;  // for the paperdoll
  bool human = true;  // a human has a paperdoll
};

class ShardWorld {
 public:
  void Add(const ShardMobile& mobile) { mobiles_[mobile.mobile.serial] = mobile; }
  void Add(const ShardItem& item) { items_[item.serial] = item; }
  void Remove(uint32_t item) { items_.erase(item); }
  // A serial that no item has yet.
  uint32_t NewSerial() const { return items_.empty() ? kFirstItemSerial : items_.rbegin()->first + 1; }
  ShardMobile* FindMobile(uint32_t serial);
  const ShardMobile* FindMobile(uint32_t serial) const;
  ShardItem* FindItem(uint32_t serial);
  const ShardItem* FindItem(uint32_t serial) const;
  const std::map<uint32_t, ShardMobile>& Mobiles() const { return mobiles_; }
  const std::map<uint32_t, ShardItem>& Items() const { return items_; }

  std::vector<const ShardItem*> ItemsIn(uint32_t container) const;
  const ShardItem* WornOn(uint32_t mobile, uint8_t layer) const;
  // The mobile that wears the item or the container it lies in; 0 for one on the ground.
  uint32_t Owner(const ShardItem& item) const;
  // Whether a walker may step onto the cell of map 0: neither a wall, a tree or the lamp post
  // of the map nor an item on the ground bars it, and it lies on the map.
  bool Passable(int x, int y) const;

  // 0x78 with the mobile's worn items.
  Bytes MobilePacketOf(const ShardMobile& mobile) const;
  // The item where it lies: 0x1A on the ground, 0x25 in a container, 0x2E worn.
  Bytes ItemPacket(const ShardItem& item) const;
  // 0x3C with the container's items.
  Bytes ContentsPacket(uint32_t container) const;

 private:
  std::map<uint32_t, ShardMobile> mobiles_;
  std::map<uint32_t, ShardItem> items_;
};

}  // namespace testshard
