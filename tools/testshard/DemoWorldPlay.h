#pragma once

#include "testshard/LoginPlay.h"

namespace testshard {

// The demo play of the demo world at a start position: the player dressed and armed as the
// world's people are, and a beast beside it.
DemoPlay DemoWorldPlay(int x, int y, int z);

}  // namespace testshard
