// Bit operations that the script language lacks, on signed 32-bit numbers. Shift counts are
// taken modulo 32 and shifts run on unsigned bits, so that no count is undefined.

#include "csl/host/GameNatives.h"
#include "csl/host/NativeArgs.h"

namespace {

int32_t A(ZCsl* csl) { return native::Int(csl, "a"); }
uint32_t Count(ZCsl* csl) { return uint32_t(native::Int(csl, "b")) & 31; }

}  // namespace

ZString utils_bit_and(ZCsl* csl) { return native::Signed(A(csl) & native::Int(csl, "b")); }

ZString utils_bit_or(ZCsl* csl) { return native::Signed(A(csl) | native::Int(csl, "b")); }

// The sign bit is copied in.
ZString utils_bit_rightshift(ZCsl* csl) {
  const uint32_t bits = uint32_t(A(csl));
  const uint32_t count = Count(csl);
  const uint32_t fill = A(csl) < 0 && count ? ~(~0u >> count) : 0;
  return native::Signed(int32_t((bits >> count) | fill));
}

ZString utils_bit_leftshift(ZCsl* csl) { return native::Signed(int32_t(uint32_t(A(csl)) << Count(csl))); }
