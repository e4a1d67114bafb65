#pragma once

#include <cstdint>

#include "csl/ZString.h"

// Script values are texts; these are the rules by which texts count as numbers.
namespace ZNumber {

// The whole text is [+-]digits[.digits][(e|E)[+-]digits]: "5." and "1e3" are numeric, ".5",
// " 5" and "0x10" are not.
bool isNumeric(const ZString& text);
// numericValue for a text not read as a number yet: reads it and remembers what it found.
bool classifiedValue(const ZString& text, double& value);
// isNumeric, and the value when it is; inline for texts already read, which most are.
inline bool numericValue(const ZString& text, double& value) {
  switch (text.numberKind()) {
    case ZString::Number::none: return false;
    case ZString::Number::numeric:
    case ZString::Number::integer: value = text.number(); return true;
    default: return classifiedValue(text, value);
  }
}
// Leading white space, then the longest prefix that forms a decimal number; 0 when none.
double decimalValue(const ZString& text);
// Leading white space, an optional sign and digits, clamped to 32 bits; 0 when none.
int32_t integerValue(const ZString& text);
// Integer division and remainder that also hold for the smallest integer divided by -1
// (the quotient wraps around, the remainder is 0). The divisor is not 0.
inline int32_t quotient(int32_t a, int32_t b) {
  return b == -1 ? static_cast<int32_t>(0u - static_cast<uint32_t>(a)) : a / b;
}
inline int32_t remainder(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

// The truth of a condition at run time: a number when not 0, any other text when it does not
// begin with a NUL byte.
bool isTrue(const ZString& text);
// The truth of a constant folded while compiling: a number when not 0, any other text when not
// empty.
bool isConstantTrue(const ZString& text);

// Numbers by value when both are numeric, otherwise the texts byte by byte.
int compare(const ZString& a, const ZString& b);
bool equal(const ZString& a, const ZString& b);

}  // namespace ZNumber
