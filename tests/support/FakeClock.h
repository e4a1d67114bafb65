#pragma once

#include <cstdint>

namespace testsupport {

// Stands in for SDL's tick count while it lives, so that fades, timers and click windows are
// tested without sleeping; the real clock comes back when it goes.
class FakeClock {
 public:
  explicit FakeClock(uint32_t start = 1000);
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void Set(uint32_t now);
  void Advance(uint32_t milliseconds);

 private:
  static uint32_t Now();
  static uint32_t now_;
};

}  // namespace testsupport
