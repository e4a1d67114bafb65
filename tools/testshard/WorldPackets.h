#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testshard/ShardPackets.h"

// The server's packets of the world that the test shard sends: mobiles and their status,
// items in the world, in containers and worn, their properties, the map change and the answers
// to walking. Optional fields are written exactly when given, with the bits that announce them.
namespace testshard {

struct Mobile {
  uint32_t serial = 0;
  uint16_t body = 0x190;
  std::optional<uint16_t> amount;  // 0x78: follows the body, announced by bit 31 of the serial
  int x = 0, y = 0, z = 0;
  uint8_t direction = 0;
  uint16_t hue = 0;
  uint8_t flags = 0;
  uint8_t notoriety = 1;
  struct Worn {
    uint32_t serial = 0;
    uint16_t art = 0;
    uint8_t layer = 0;
    std::optional<uint16_t> hue;  // follows the layer, announced by bit 15 of the art
  };
  std::vector<Worn> equipment;
  bool terminated = true;  // the zero serial after the equipment
};

// 0x78 mobile with its equipment, and 0x77 mobile moving.
Bytes MobilePacket(const Mobile& mobile);
Bytes MobileMovingPacket(const Mobile& mobile);
// 0x20: the player's character at a cell.
Bytes PlayerPacket(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction);

// 0x11: the values are written as far as the status type carries them.
struct Status {
  uint32_t serial = 0;
  std::string name;  // 30 bytes on the wire
  uint16_t hits = 0, maxHits = 0;
  uint8_t rename = 0;
  uint8_t type = 0;
  uint8_t sex = 0;
  uint16_t strength = 0, dexterity = 0, intelligence = 0, stamina = 0, maxStamina = 0, mana = 0, maxMana = 0;
  uint32_t gold = 0;
  uint16_t armour = 0, weight = 0;
  uint16_t statCap = 0;
  uint8_t followers = 0, maxFollowers = 0;
  uint16_t fire = 0, cold = 0, poison = 0, energy = 0, luck = 0, minDamage = 0, maxDamage = 0;
  uint32_t tithing = 0;
};
Bytes StatusPacket(const Status& status);
// 0xA1 hits, 0xA2 mana, 0xA3 stamina.
Bytes StatChangePacket(uint8_t id, uint32_t serial, uint16_t maximum, uint16_t current);

struct Skill {
  uint16_t id = 0;
  uint16_t value = 0, base = 0;
  uint8_t lock = 0;
  uint16_t cap = 0;  // written for the list types 2 and 0xDF only
};
// 0x3A; lists of the types 0 and 2 end with a zero id when terminated.
Bytes SkillsPacket(uint8_t type, const std::vector<Skill>& skills, bool terminated = true);

Bytes WarModePacket(uint8_t flag);
Bytes AttackReplyPacket(uint32_t target);
Bytes DeathPacket(uint32_t serial);
Bytes AnimationPacket(uint32_t serial, uint16_t action, uint16_t repeat);
Bytes LightLevelPacket(uint8_t level);
// 0x5B: the time of day in the world.
Bytes TimePacket(uint8_t hour, uint8_t minute, uint8_t second);
// 0x55: the world is sent; the client may act.
Bytes LoginCompletePacket();
Bytes PaperdollPacket(uint32_t serial, const std::string& title, uint8_t flags);

// 0x1A: each optional field is announced by its bit: the amount by bit 31 of the serial, the
// increment by bit 15 of the art, the direction by bit 15 of x, the hue and the flags by bits
// 15 and 14 of y.
struct WorldItem {
  uint32_t serial = 0;
  uint16_t art = 0;
  std::optional<uint16_t> amount;
  std::optional<uint8_t> increment;
  int x = 0, y = 0, z = 0;
  std::optional<uint8_t> direction;
  std::optional<uint16_t> hue;
  std::optional<uint8_t> flags;
};
Bytes WorldItemPacket(const WorldItem& item);
Bytes DeletePacket(uint32_t serial);
Bytes WornItemPacket(uint32_t item, uint16_t art, uint8_t layer, uint32_t mobile, uint16_t hue);
Bytes OpenContainerPacket(uint32_t container, uint16_t gump);

struct ContainerItem {
  uint32_t serial = 0;
  uint16_t art = 0;
  uint16_t amount = 1;
  int x = 0, y = 0;
  uint32_t container = 0;
  uint16_t hue = 0;
};
// 0x3C; `count` is the number of items claimed, the number given when negative.
Bytes ContainerContentsPacket(const std::vector<ContainerItem>& items, int count = -1);
Bytes AddToContainerPacket(const ContainerItem& item);
Bytes DragRejectPacket(uint8_t reason);

struct CorpseEntry {
  uint8_t layer = 0;
  uint32_t item = 0;
};
// 0x89 with its terminating byte.
Bytes CorpseEquipmentPacket(uint32_t corpse, const std::vector<CorpseEntry>& entries);

struct Property {
  uint32_t message = 0;
  Bytes arguments;  // UCS-2 little-endian, as the game writes them
};
// 0xD6 up to the zero message number, when terminated.
Bytes PropertiesPacket(uint32_t serial, uint32_t revision, const std::vector<Property>& properties,
                       bool terminated = true);
// A text's UCS-2 little-endian bytes, for the arguments of a property.
Bytes Ucs2LittleEndian(const std::string& text);

// 0xBF subcommands: 0x08 map change, 0x10 property revision, 0x1B spellbook contents.
Bytes MapChangePacket(uint8_t map);
Bytes PropertyRevisionPacket(uint32_t serial, uint32_t revision);
Bytes SpellbookPacket(uint32_t book, uint16_t art, const std::array<uint8_t, 8>& mask);

// 0x22 move acknowledged and 0x21 move refused.
Bytes WalkAcknowledgePacket(uint8_t sequence, uint8_t notoriety = 1);
Bytes WalkRefusePacket(uint8_t sequence, int x, int y, uint8_t direction, int z);

}  // namespace testshard
