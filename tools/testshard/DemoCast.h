#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "testshard/ShardPackets.h"
#include "testshard/ShardWorld.h"
#include "testshard/TestShard.h"

// The people and things of the demo shard: its two shards, the account's characters and
// cities, and who and what stands in the yard of the demo world when a player enters it. The
// art, bodies and gumps are the demo world's own.
namespace testshard {

// A character of the demo account, as the list shows it and its creation made it.
struct DemoCharacter {
  std::string name;
  bool female = false;
  uint8_t strength = 45, dexterity = 35, intelligence = 20;
  std::array<std::pair<uint8_t, uint8_t>, 3> skills = {{{40, 50}, {27, 50}, {17, 0}}};  // id, value
  uint16_t skin = 0, hairStyle = 0, hairHue = 0, shirtHue = 0, pantsHue = 0;
};

// The character a creation packet 0x00 describes.
DemoCharacter CreatedCharacter(const ClientPacket& creation);

inline constexpr uint32_t kPlayerSerial = 0x00000001;
inline constexpr uint32_t kWalkerSerial = 0x00000002, kVendorSerial = 0x00000003, kGuardSerial = 0x00000004;
// Mira's stock: the container her goods lie in, which the buy list names, and the vendor gump
// the client opens it with.
inline constexpr uint32_t kVendorStockSerial = 0x4000F000;
inline constexpr uint16_t kVendorGump = 0x0030;
inline constexpr uint8_t kBackpackLayer = 21;

std::vector<Shard> DemoShards();
std::vector<CharacterList::City> DemoCities();
// The one character the account starts with.
DemoCharacter FirstCharacter();

// What Mira asks for an item of the art; 0 for what she neither sells nor buys. She buys at
// half her price.
uint32_t VendorPrice(uint16_t art);
// What Aldric offers in a trade, to be put into his box.
std::vector<ShardItem> TradeGoods();

// The world as a player finds it on entering at the cell: dressed as the character, with a
// backpack of gold, a bag and a shirt; a walker, a vendor with her stock and a guard; a
// brazier, a chest, a barrel and gold on the ground.
ShardWorld CastDemo(const DemoCharacter& player, int x, int y, int z);
// The player's status 0x11, with the gold that the backpack holds.
Bytes PlayerStatusPacket(const ShardWorld& world, const DemoCharacter& player);
// 0x3A: the character's three skills.
Bytes PlayerSkillsPacket(const DemoCharacter& player);

// The shard's time of day: 10:00 when the player enters, a game minute for every second there.
struct DemoTime {
  uint8_t hour = 0, minute = 0;
};
DemoTime TimeAfter(std::chrono::seconds inWorld);
// The light level of the time (0 the brightest): day from 7:00 to 19:00, night from 21:00 to
// 5:00, dawn and dusk between.
uint8_t LightLevelAt(DemoTime time);

// The walker's round through the yard, cell by cell, back to where it began; each cell is a
// step from the one before.
const std::vector<std::pair<int, int>>& WalkerRound();
// What the walker says now and then, in turn.
const std::vector<std::string>& WalkerLines();
// The direction (0 north ... 7 north-west) of a step from one cell to a neighbour.
uint8_t StepDirection(int dx, int dy);

}  // namespace testshard
