/*
 * Flushes all output streams, then exits without running atexit handlers.
 */
#include "platform/Process.h"

#include <cstdio>
#include <cstdlib>

namespace Platform {

void EndProcess(int status) {
  fflush(nullptr);
  _Exit(status);
}

}  // namespace Platform
