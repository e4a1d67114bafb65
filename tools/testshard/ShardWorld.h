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
  ShardMobile* FindMobile(uint32_t serial);
  const ShardMobile* FindMobile(uint32_t serial) const;
  ShardItem* FindItem(uint32_t serial);
  const ShardItem* FindItem(uint32_t serial) const;
  const std::map<uint32_t, ShardMobile>& Mobiles() const { return mobiles_; }
  const std::map<uint32_t, ShardItem>& Items() const { return items_; }

  std::vector<const ShardItem*> ItemsIn(uint32_t container) const;
  const ShardItem* WornOn(uint32_t mobile, uint8_t layer) const;
  // Whether an item on the ground bars walkers from the cell.
  bool ItemBars(int x, int y) const;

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
