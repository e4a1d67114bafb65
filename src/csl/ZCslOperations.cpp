// The interpreter's operations on values in general: every case of every operand.
#include "csl/ZCslOperations.h"
#include "csl/ZCslSymbols.h"

namespace ZCslOperations {

// The two values are built once and shared, so callers copy from the reference and comparisons
// need not make a new number.
const ZValue& truth(bool value) {
  static const ZValue one = ZValue::fromNumber(1);
  static const ZValue zero = ZValue::fromNumber(0);
  return value ? one : zero;
}

namespace {

// Numbers by value when both are numeric, otherwise the texts byte by byte.
int order(const ZValue& a, const ZValue& b) {
  double x, y;
  // The number 10 comes after 9 by value, but 10 comes before the text "9a", because then the
  // texts are compared and "1" is less than "9".
  if (a.numeric(x) && b.numeric(y)) return x < y ? -1 : (x > y ? 1 : 0);
  return ZString::compare(a.text(), b.text());
}

bool equal(const ZValue& a, const ZValue& b) {
  double x, y;
  if (a.numeric(x) && b.numeric(y)) return x == y;
  return a.text() == b.text();
}

// The assigning instructions (mulv, ...) as the plain ones.
uint32_t plainOperation(uint32_t opcode) {
  // Stands in the order of the opcodes from mulv on, as the opcode's distance from mulv is the
  // index. incv and decv have no place here; modify deals with them first.
  static const uint32_t plain[] = {ZOpcode::mul, ZOpcode::div, ZOpcode::divi, ZOpcode::mod,
                                   ZOpcode::add, ZOpcode::sub, ZOpcode::cat};
  return plain[opcode - ZOpcode::mulv];
}

}  // namespace

// The default stands for neq, so callers must pass comparison opcodes only.
bool compare(uint32_t opcode, const ZValue& a, const ZValue& b) {
  switch (opcode) {
    case ZOpcode::lss: return order(a, b) < 0;
    case ZOpcode::leq: return order(a, b) <= 0;
    case ZOpcode::gtr: return order(a, b) > 0;
    case ZOpcode::geq: return order(a, b) >= 0;
    case ZOpcode::eql: return equal(a, b);
    default: return !equal(a, b);
  }
}

}  // namespace ZCslOperations

using namespace ZCslOperations;

// The result replaces a, while b stays as it was. Both operands have been evaluated by now, so
// "and" and "or" skip nothing here.
void ZCsl::binary(uint32_t opcode, ZValue& a, const ZValue& b) {
  double x, y;
  switch (opcode) {
    case ZOpcode::lss: case ZOpcode::leq: case ZOpcode::gtr: case ZOpcode::geq:
    case ZOpcode::eql: case ZOpcode::neq:
      a = truth(compare(opcode, a, b));
      return;
    case ZOpcode::andOp:
      if (a.numeric(x) && b.numeric(y)) {
        a = truth(x != 0 && y != 0);
      } else {
        // One operand that is not numeric makes both count by length: 0 and "x" gives 1, since the
        // text "0" is not empty.
        a = truth(a.text().length() > 0 && b.text().length() > 0);
      }
      return;
    case ZOpcode::orOp:
      if (a.numeric(x) && b.numeric(y)) {
        a = truth(x != 0 || y != 0);
      } else {
        a = truth(a.text().length() > 0 || b.text().length() > 0);
      }
      return;
    default: arithmetic(opcode, a, b);
  }
}

// a := a op b, in place, for the arithmetic and joining instructions; the assigning forms
// (mulv, ...) share it.
void ZCsl::arithmetic(uint32_t opcode, ZValue& a, const ZValue& b) {
  double x, y;
  switch (opcode) {
    case ZOpcode::cat:
      // The added length is charged before the text grows, so a refusal leaves a unchanged.
      chargeJoin(b.text().length());
      a.modifiableText() += b.text();
      return;
    case ZOpcode::add:
      // Adds when both are numeric and joins otherwise: 1 + 2 is 3, but "a" + 1 is "a1".
      if (a.numeric(x) && b.numeric(y)) {
        a.assignNumber(x + y);
      } else {
        chargeJoin(b.text().length());
        a.modifiableText() += b.text();
      }
      return;
    case ZOpcode::div:
      // Only the divisor's value is looked at, and only for 0.
      y = b.decimalValue();
      // The divisor is tested before the dividend, so a text divided by 0 reports the division by
      // zero.
      if (y == 0) error("divide by zero ");
      if (!a.numeric(x)) error("invalid operator for strings ");
      a.assignNumber(x / y);
      return;
    case ZOpcode::divi:
    case ZOpcode::mod: {
      // Both sides are taken as integers first, so a divisor that is not 0 itself still raises the
      // error if its integer value is 0.
      int32_t divisor = b.integerValue();
      if (divisor == 0) error("divide by zero ");
      if (!a.numeric(x)) error("invalid operator for strings ");
      int32_t dividend = a.integerValue();
      a.assignNumber(opcode == ZOpcode::divi ? ZNumber::quotient(dividend, divisor)
                                             : ZNumber::remainder(dividend, divisor));
      return;
    }
    default:  // mul, sub
      if (!b.numeric(y) || !a.numeric(x)) error("invalid operator for strings ");
      a.assignNumber(opcode == ZOpcode::mul ? x * y : x - y);
  }
}

// Changes the variable's value in place. The value pointer is not read for incv and decv, but must
// not be null for the other opcodes.
void ZCsl::modify(Variable* v, uint32_t opcode, const ZValue* value) {
  ZValue& x = v->modifiable();
  if (opcode == ZOpcode::incv || opcode == ZOpcode::decv) {
    double number;
    if (!x.numeric(number)) error("invalid operator for strings ");
    x.assignNumber(opcode == ZOpcode::incv ? number + 1 : number - 1);
    return;
  }
  arithmetic(plainOperation(opcode), x, *value);
}

