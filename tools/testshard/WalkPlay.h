#pragma once

#include <cstdint>

#include "testshard/TestShard.h"

namespace testshard {

// The shard's answers to the player's steps. Each reads the client's next packet, which must be
// a walk request 0x02, and returns false when it is not or does not come in time.

// Acknowledges the request with 0x22 and its sequence.
bool AcknowledgeWalk(TestShard& shard, ClientPacket* request = nullptr);
// Refuses the request with 0x21, putting the player at the cell; the client must then answer
// with 0x22, the refused sequence and 0.
bool RefuseWalk(TestShard& shard, int x, int y, uint8_t direction, int z, ClientPacket* request = nullptr);

}  // namespace testshard
