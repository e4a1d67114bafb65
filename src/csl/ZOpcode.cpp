/*
 * Gives listings the printable name of an instruction number and sorts instructions by whether
 * they carry a text or a jump.
 */
#include "csl/ZOpcode.h"

namespace ZOpcode {

const char* name(uint32_t opcode) {
  // The order must match the enum, since the opcode is the index: push is 10 and finds "push".
  static const char* const names[kCount] = {
      "open", "close", "size", "exist", "rsize", "neg", "not", "load", "store", "storc", "push",
      "pop", "dupl", "mul", "div", "divi", "mod", "add", "sub", "cat", "mulv", "divv", "diviv",
      "modv", "addv", "subv", "catv", "incv", "decv", "lss", "leq", "gtr", "geq", "eql", "neq",
      "and", "or", "jmp", "jf", "jt", "call", "ret", "try", "throv", "throw", "alltv", "alltc",
      "allv", "allc", "allvr", "allcr", "trace", "nop"};
  return opcode < kCount ? names[opcode] : "????";
}

bool hasText(uint32_t opcode) {
  return opcode == open || opcode == push || opcode == alltv || opcode == alltc;
}

bool isJump(uint32_t opcode) {
  return opcode == jmp || opcode == jf || opcode == jt || opcode == tryOp;
}

}  // namespace ZOpcode
