#pragma once

#include <cstdint>

// The instructions of the engine's stack machine, by number.
namespace ZOpcode {

enum : uint32_t {
  open, close, size, exist, rsize, neg, notOp, load, store, storc, push, pop, dupl,
  mul, div, divi, mod, add, sub, cat,
  mulv, divv, diviv, modv, addv, subv, catv, incv, decv,
  lss, leq, gtr, geq, eql, neq, andOp, orOp,
  jmp, jf, jt, call, ret, tryOp, throv, throwOp, alltv, alltc, allv, allc, allvr, allcr, trace, nop,
};

constexpr uint32_t kCount = nop + 1;

// The listing name, "????" for a number outside the set.
const char* name(uint32_t opcode);
bool hasText(uint32_t opcode);
bool isJump(uint32_t opcode);

}  // namespace ZOpcode
