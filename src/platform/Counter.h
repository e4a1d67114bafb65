#pragma once

#include <cstdint>

namespace Platform {

// The high-resolution counter: a monotonic clock read in nanoseconds.
int64_t CounterFrequency();  // counts per second; 0 would mean there is no such counter
int64_t ReadCounter();

}  // namespace Platform
