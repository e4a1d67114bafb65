/*
 * Reads the kernel's monotonic clock as a single 64-bit nanosecond count, for measuring elapsed
 * time.
 */
#include "platform/Counter.h"

#include <ctime>

namespace Platform {

namespace {
constexpr int64_t kNanosecondsPerSecond = 1000000000;
}

int64_t CounterFrequency() { return kNanosecondsPerSecond; }

int64_t ReadCounter() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // 3 s and 5 ns give 3000000005.
  return static_cast<int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

}  // namespace Platform
