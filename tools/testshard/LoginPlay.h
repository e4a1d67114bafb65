#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testshard/ShardPackets.h"
#include "testshard/TestShard.h"

namespace testshard {

// The steps of the login road, each the shard's side of one exchange, so that a test or a play
// can run them in any order with packets of its own in between. A step returns false when the
// client did not answer in time or otherwise than expected; the shard's Error() says why.

// Takes the client's connection with its seed and account login 0x80.
bool AcceptAccountLogin(TestShard& shard, ClientPacket* login = nullptr);
// Sends the shard list and waits for the client's choice 0xA0.
bool OfferShards(TestShard& shard, const std::vector<Shard>& shards, ClientPacket* choice = nullptr);

struct LoginPlay {
  // The relay sends the client to a new connection (what a client with IS_RUNUO 0 expects)
  // instead of keeping the login connection.
  bool newConnection = false;
  uint32_t key = 0x7F000001;
  std::vector<Shard> shards = {{0, "Quarn Test Shard"}};
};

// Relays the client to this very shard (on a new connection with its seed, when the play says
// so) and waits for the game login 0x91. From then on the shard speaks compressed.
bool RelayToGameServer(TestShard& shard, const LoginPlay& play, ClientPacket* gameLogin = nullptr);
// Sends the character list and waits for the client's choice 0x5D or creation 0x00; what the
// client sends before it (a deletion 0x83, say) is recorded on the way.
bool OfferCharacters(TestShard& shard, const CharacterList& list, ClientPacket* choice = nullptr);

// The login server's part: the account login, the shard list and choice, the relay and the
// game login.
bool PlayLoginServer(TestShard& shard, const LoginPlay& play);

}  // namespace testshard
