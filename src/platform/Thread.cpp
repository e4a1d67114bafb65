/*
 * Sleeps in full despite signals, and treats thread priority as fixed.
 */
#include "platform/Thread.h"

#include <cerrno>
#include <ctime>

namespace Platform {

ThreadPriority GetThreadPriority() { return ThreadPriority::Normal; }

void SetThreadPriority(ThreadPriority) {}

void Sleep(unsigned milliseconds) {
  timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // An interrupted nanosleep leaves the unslept time in left.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace Platform
