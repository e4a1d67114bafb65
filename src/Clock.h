#pragma once

#include <cstdint>

// The millisecond tick that every timer of the program polls: SDL's tick count, unless a test
// has put a clock of its own in its place so that timed behaviour runs without sleeping.
using TickSource = uint32_t (*)();

uint32_t GetTicks();

// Replaces the source of GetTicks; null restores SDL's tick count.
void SetTickSource(TickSource source);
