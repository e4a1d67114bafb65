/*
 * Answers walk requests. Both answers take the sequence from the client's request and send it
 * back, so request and reply stay paired.
 */
#include "testshard/WalkPlay.h"

#include "testshard/ClientFields.h"
#include "testshard/WorldPackets.h"

namespace testshard {

namespace {

// The outputs are written only when the packet is a 0x02.
bool ReadWalkRequest(TestShard& shard, ClientPacket* request, uint8_t* sequence) {
  ClientPacket packet;
  if (!shard.Expect(0x02, &packet)) return false;
  *sequence = U8At(packet.bytes, 2);
  if (request) *request = packet;
  return true;
}

}  // namespace

bool AcknowledgeWalk(TestShard& shard, ClientPacket* request) {
  uint8_t sequence = 0;
  return ReadWalkRequest(shard, request, &sequence) && shard.Send(WalkAcknowledgePacket(sequence));
}

bool RefuseWalk(TestShard& shard, int x, int y, uint8_t direction, int z, ClientPacket* request) {
  uint8_t sequence = 0;
  if (!ReadWalkRequest(shard, request, &sequence) || !shard.Send(WalkRefusePacket(sequence, x, y, direction, z))) {
    return false;
  }
  ClientPacket resync;
  // All three bytes are compared: after refusing sequence 5, only 22 05 00 passes.
  return shard.Expect(0x22, &resync) && resync.bytes == Bytes{0x22, sequence, 0};
}

}  // namespace testshard
