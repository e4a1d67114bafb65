/*
 * Walks a client through the login exchanges, one function for each. The steps share no state but
 * the shard's own connection and compression setting, and a chain of them stops at the first that
 * fails.
 */
#include "testshard/LoginPlay.h"

namespace testshard {

bool AcceptAccountLogin(TestShard& shard, ClientPacket* login) {
  uint32_t seed = 0;
  // The shard may still be compressing from an earlier login, while this exchange runs plain.
  shard.SetCompression(false);
  return shard.Accept() && shard.ReadSeed(&seed) && shard.Expect(0x80, login);
}

bool OfferShards(TestShard& shard, const std::vector<Shard>& shards, ClientPacket* choice) {
  return shard.Send(ShardListPacket(shards)) && shard.Expect(0xA0, choice);
}

bool RelayToGameServer(TestShard& shard, const LoginPlay& play, ClientPacket* gameLogin) {
  uint32_t seed = 0;
  if (!shard.Send(RelayPacket({127, 0, 0, 1}, shard.Port(), play.key))) return false;
  if (play.newConnection && (!shard.Accept() || !shard.ReadSeed(&seed))) return false;
  // Nothing may go out compressed before the game login: what arrives together with the relay
  // is still read plain.
  if (!shard.Expect(0x91, gameLogin)) return false;
  shard.SetCompression(true);
  return true;
}

bool OfferCharacters(TestShard& shard, const CharacterList& list, ClientPacket* choice) {
  if (!shard.Send(CharacterListPacket(list))) return false;
  ClientPacket packet;
  // Other packets are read and passed over, so a deletion does not end the wait; a failed read
  // ends it with false.
  do {
    if (!shard.ReadPacket(&packet)) return false;
  } while (packet.Id() != 0x5D && packet.Id() != 0x00);
  if (choice) *choice = packet;
  return true;
}

bool PlayLoginServer(TestShard& shard, const LoginPlay& play) {
  return AcceptAccountLogin(shard) && OfferShards(shard, play.shards) && RelayToGameServer(shard, play);
}

}  // namespace testshard
