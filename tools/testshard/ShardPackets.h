#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The server's packets that the test shard sends, laid out byte by byte as the server writes
// them, independently of the client's own packet code.
namespace testshard {

using Bytes = std::vector<uint8_t>;

// 0xA8: the shards, indexed from 0.
Bytes ShardListPacket(const std::vector<std::string>& names);
// 0x8C: the game server's address (wire order), port and login key.
Bytes RelayPacket(const std::array<uint8_t, 4>& address, uint16_t port, uint32_t key);
// 0xA9: up to five characters in slots 0.., and the starting cities.
Bytes CharacterListPacket(const std::vector<std::string>& characters, const std::vector<std::string>& cities);
// 0x1B: the player's serial, body and position.
Bytes LoginConfirmPacket(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction);
// 0x33: 1 pauses, 0 resumes.
Bytes PausePacket(uint8_t mode);
// 0x73.
Bytes PingPacket(uint8_t sequence);

}  // namespace testshard
