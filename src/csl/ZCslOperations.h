#pragma once

// The operations of the interpreter on values: the general ones, and the cases of two numbers
// that its loop takes inline.
#include <cstdint>

#include "csl/ZInline.h"
#include "csl/ZNumber.h"
#include "csl/ZOpcode.h"
#include "csl/ZValue.h"

namespace ZCslOperations {

// The results of comparisons and tests, already numbers.
const ZValue& truth(bool value);
// A comparison (lss ... neq): numbers by value when both are numeric, otherwise the texts byte
// by byte.
bool compare(uint32_t opcode, const ZValue& a, const ZValue& b);

constexpr bool isComparison(uint32_t opcode) { return opcode >= ZOpcode::lss && opcode <= ZOpcode::neq; }

ZCSL_INLINE bool compareNumbers(uint32_t opcode, double x, double y) {
  switch (opcode) {
    case ZOpcode::lss: return x < y;
    case ZOpcode::leq: return x <= y;
    case ZOpcode::gtr: return x > y;
    case ZOpcode::geq: return x >= y;
    case ZOpcode::eql: return x == y;
    default: return x != y;
  }
}

// a := a op y for a number a, where that raises no error and joins no texts; false leaves the
// operation, and a, to the general path.
template <uint32_t opcode>
ZCSL_INLINE bool numberOperation(ZValue& a, double y) {
  double x = a.number();
  if constexpr (opcode == ZOpcode::add) {
    a.assignSum(x + y);
  } else if constexpr (opcode == ZOpcode::sub) {
    a.assignSum(x - y);
  } else if constexpr (opcode == ZOpcode::mul) {
    a.assignNumber(x * y);
  } else if constexpr (opcode == ZOpcode::div) {
    if (y == 0) return false;
    a.assignNumber(x / y);
  } else if constexpr (opcode == ZOpcode::divi || opcode == ZOpcode::mod) {
    int32_t divisor = ZValue::integerOf(y);
    if (divisor == 0) return false;
    int32_t dividend = ZValue::integerOf(x);
    a.assignInteger(opcode == ZOpcode::divi ? ZNumber::quotient(dividend, divisor)
                                            : ZNumber::remainder(dividend, divisor));
  } else if constexpr (isComparison(opcode)) {
    a.assignInteger(compareNumbers(opcode, x, y) ? 1 : 0);
  } else if constexpr (opcode == ZOpcode::andOp) {
    a.assignInteger(x != 0 && y != 0 ? 1 : 0);
  } else if constexpr (opcode == ZOpcode::orOp) {
    a.assignInteger(x != 0 || y != 0 ? 1 : 0);
  } else {
    return false;  // cat joins texts
  }
  return true;
}

template <uint32_t opcode>
ZCSL_INLINE bool compareValues(const ZValue& a, const ZValue& b) {
  return a.isNumber() && b.isNumber() ? compareNumbers(opcode, a.number(), b.number()) : compare(opcode, a, b);
}

}  // namespace ZCslOperations
