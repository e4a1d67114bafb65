#pragma once

#include "testshard/DemoCast.h"
#include "testshard/DemoPlay.h"
#include "testshard/TestShard.h"

namespace testshard {

// The demo's world, from the login confirmation on: the player enters at the play's cell with
// the world around it, and the shard answers what the player does (walking, refused at walls;
// speech, echoed; containers and paperdolls opened; items picked up, dropped and worn; status,
// skills, war mode) while the walker makes its round and the time of day and its light are
// told. Ends when the client leaves, the time limit passes or, when the play asks it, the shard
// goes away; true then, and false on a failure that the shard's Error() tells.
bool PlayWorld(TestShard& shard, const DemoPlay& play, const DemoCharacter& player);

}  // namespace testshard
