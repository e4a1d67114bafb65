#pragma once

#include <cstdint>

#include "Ticks.h"

namespace testsupport {

// Stands in for SDL's tick count while it lives, so that fades, timers and click windows are
// tested without sleeping; the clock that was there comes back when it goes.
class FakeClock {
 public:
  explicit FakeClock(uint32_t start = 1000) : saved_(pTicks) {
    now_ = start;
    pTicks = Now;
  }
  ~FakeClock() { pTicks = saved_; }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void Set(uint32_t now) { now_ = now; }
  void Advance(uint32_t milliseconds) { now_ += milliseconds; }

 private:
  static uint32_t Now() { return now_; }
  static inline uint32_t now_ = 0;
  TickSource saved_;
};

}  // namespace testsupport
