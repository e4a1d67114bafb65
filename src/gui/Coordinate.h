#pragma once

#include <algorithm>
#include <cstdint>

namespace GUI {

// A control's position or size. Scripts and server dialogs may give any 32-bit value, and
// drawing and hit tests add positions and sizes up through the nested containers; every value
// is held within +-kLimit as it is set, so those sums never overflow.
class Coordinate {
 public:
  static constexpr int32_t kLimit = 1 << 24;

  constexpr Coordinate() = default;
  // Explicit, so that a mixed conditional expression takes the plain int.
  constexpr explicit Coordinate(int64_t value) : value_(Hold(value)) {}
  constexpr Coordinate& operator=(int64_t value) {
    value_ = Hold(value);
    return *this;
  }
  constexpr Coordinate& operator+=(int64_t delta) { return *this = int64_t(value_) + delta; }
  constexpr Coordinate& operator-=(int64_t delta) { return *this = int64_t(value_) - delta; }
  constexpr operator int32_t() const { return value_; }

 private:
  static constexpr int32_t Hold(int64_t value) { return int32_t(std::clamp<int64_t>(value, -kLimit, kLimit)); }

  int32_t value_ = 0;
};

}  // namespace GUI
