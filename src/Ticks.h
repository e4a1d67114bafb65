#pragma once

#include <cstdint>

// The millisecond tick count that every timing of the program reads: SDL's own, or the clock
// that a test installs in pTicks.
using TickSource = uint32_t (*)();
extern TickSource pTicks;

inline uint32_t GetTicks() { return pTicks(); }
