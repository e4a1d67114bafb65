/*
 * Drives the program's tick source from a static counter that moves only when a test sets or
 * advances it.
 */
#include "support/FakeClock.h"

#include "Clock.h"

namespace testsupport {

uint32_t FakeClock::now_ = 0;

FakeClock::FakeClock(uint32_t start) {
  now_ = start;
  SetTickSource(Now);
}

FakeClock::~FakeClock() { SetTickSource(nullptr); }

void FakeClock::Set(uint32_t now) { now_ = now; }

void FakeClock::Advance(uint32_t milliseconds) { now_ += milliseconds; }

uint32_t FakeClock::Now() { return now_; }

}  // namespace testsupport
