#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "testshard/TestShard.h"

namespace testshard {

struct LoginPlay {
  // The relay sends the client to a new connection (what a client with IS_RUNUO 0 expects)
  // instead of keeping the login connection.
  bool newConnection = false;
  uint32_t key = 0x7F000001;
  std::vector<std::string> shards = {"Quarn Test Shard"};
};

// Plays the login server up to the game login: the seed and the account login 0x80, the shard
// list, the shard choice 0xA0, the relay to this very shard, on a new connection its seed, and
// the game login 0x91 with the relay's key. From then on the shard speaks compressed.
bool PlayLoginServer(TestShard& shard, const LoginPlay& play);

struct DemoPlay {
  LoginPlay login;
  int x = 0, y = 0, z = 0;  // where the player enters the world
  std::chrono::seconds timeLimit{600};
};

// The demo login: PlayLoginServer, a character list with one character, and after the
// client's choice (0x5D) or creation (0x00) the login confirmation at the start position; then
// it records what the client sends until the client leaves or the time limit passes.
bool PlayDemo(TestShard& shard, const DemoPlay& play);

}  // namespace testshard
