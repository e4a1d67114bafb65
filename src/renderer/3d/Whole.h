#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// A coordinate truncated toward zero as int() does, but defined for every float: NaN gives 0,
// and the result stays where sums and products of blocks and cells cannot overflow.
inline int64_t Whole(float value) { return std::isnan(value) ? 0 : int64_t(std::clamp(value, -1e15f, 1e15f)); }
