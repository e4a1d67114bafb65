#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The server's packets that the test shard sends, laid out byte by byte as the server writes
// them, independently of the client's own packet code.
namespace testshard {

using Bytes = std::vector<uint8_t>;

struct Shard {
  uint16_t index = 0;
  std::string name;  // 32 bytes on the wire; a longer name is cut to 32, without a zero
};

// One slot per name, empty names included; the counts are what the packet claims.
struct CharacterList {
  struct City {
    uint8_t index = 0;
    std::string name;  // 31 bytes on the wire, like the area
    std::string area;
  };
  std::vector<std::string> slots;  // 30 bytes each, like the names of the shards
  int slotCount = -1;              // the slot count byte; the number of slots when negative
  std::vector<City> cities;
  int cityCount = -1;  // the number of cities when negative
};

// 0xA8; `count` is the number of shards claimed, the number given when negative.
Bytes ShardListPacket(const std::vector<Shard>& shards, int count = -1);
// 0x8C: the game server's address (wire order), port and login key.
Bytes RelayPacket(const std::array<uint8_t, 4>& address, uint16_t port, uint32_t key);
// 0xA9: the slots and the starting cities.
Bytes CharacterListPacket(const CharacterList& list);
// 0x86: the slots alone.
Bytes CharacterListUpdatePacket(const CharacterList& list);
// 0x82: the account login or the character choice was refused for this reason.
Bytes LoginDeniedPacket(uint8_t reason);
// 0x53: the player cannot enter the world.
Bytes WorldErrorPacket(uint8_t code);
// 0x1B: the player's serial, body and position.
Bytes LoginConfirmPacket(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction);
// 0x33: 1 pauses, 0 resumes.
Bytes PausePacket(uint8_t mode);
// 0x73.
Bytes PingPacket(uint8_t sequence);

}  // namespace testshard
