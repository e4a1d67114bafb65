#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "datawriter/DemoWorld.h"
#include "testshard/DemoCast.h"
#include "testshard/DialogPlay.h"
#include "testshard/LoginPlay.h"
#include "testshard/TestShard.h"

namespace testshard {

// The account that the demo shard admits: any name and any password where they are not given.
// Only the name is ever told; the password is compared.
struct DemoAccount {
  std::optional<std::string> name, password;
};

struct DemoPlay {
  LoginPlay login = {false, 0x7F000001, DemoShards()};
  DemoAccount account;
  int x = datawriter::DemoWorld::kStartX, y = datawriter::DemoWorld::kStartY;  // where the player enters
  std::chrono::seconds timeLimit{600};
  // When set, the shard goes away this long after the player entered the world.
  std::optional<std::chrono::milliseconds> vanishAfter;
  // Opened, in this order, as soon as the player is in the world.
  std::vector<DemoDialog> dialogs;
  // Between two steps of the walker, which speaks every few steps.
  std::chrono::milliseconds walkerPace{1000};
  // Hears what happens, a line at a time ("login of account demo denied: wrong account or password").
  std::function<void(const std::string&)> narrate;
};

// The demo shard, scene by scene: the login (denied, and waiting for the next try, when the
// account or its password is wrong), the shard list, the character list with its deletions,
// choice or creation, and then the world of WorldPlay.h. A client that leaves before the world
// may come back on a new connection. True when the play ended as it should: the client left
// the world, the shard went away as asked, or the time limit passed; false on a failure, which
// the shard's Error() tells.
bool PlayDemo(TestShard& shard, const DemoPlay& play);

}  // namespace testshard
