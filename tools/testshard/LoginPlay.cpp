#include "testshard/LoginPlay.h"

#include "testshard/ShardPackets.h"

namespace testshard {

bool PlayLoginServer(TestShard& shard, const LoginPlay& play) {
  uint32_t seed = 0;
  shard.SetCompression(false);
  if (!shard.Accept() || !shard.ReadSeed(&seed) || !shard.Expect(0x80)) return false;
  if (!shard.Send(ShardListPacket(play.shards)) || !shard.Expect(0xA0)) return false;
  if (!shard.Send(RelayPacket({127, 0, 0, 1}, shard.Port(), play.key))) return false;
  if (play.newConnection && (!shard.Accept() || !shard.ReadSeed(&seed))) return false;
  // Nothing may go out compressed before the game login: what arrives together with the relay
  // is still read plain.
  if (!shard.Expect(0x91)) return false;
  shard.SetCompression(true);
  return true;
}

bool PlayDemo(TestShard& shard, const DemoPlay& play) {
  const auto end = std::chrono::steady_clock::now() + play.timeLimit;
  shard.SetEndOfPlay(end);
  if (!PlayLoginServer(shard, play.login)) return false;
  if (!shard.Send(CharacterListPacket({"Demo"}, {"Britain"}))) return false;
  ClientPacket choice;
  do {
    if (!shard.ReadPacket(&choice)) return false;
  } while (choice.Id() != 0x5D && choice.Id() != 0x00);
  if (!shard.Send(LoginConfirmPacket(0x00000001, 0x0190, play.x, play.y, play.z, 0))) return false;
  ClientPacket ignored;
  while (shard.ReadPacket(&ignored)) {
  }
  return shard.ClientClosed() || std::chrono::steady_clock::now() >= end;
}

}  // namespace testshard

