#pragma once

#include <cstdint>
#include <vector>

#include "csl/ZCsl.h"
#include "csl/ZValue.h"

// One variable access as the compiler built it and the linker bound it. The p-code names the
// variable by its reference text, built at run time from texts (pieces) and index values; the
// interpreter's faster form takes the index values alone and finds the variable through the
// binding, reading the texts only where an error must quote them or an index is not plain.
struct ZCsl::Access {
  ZString name;
  // The texts that the p-code pushes around the index values: one more than there are values.
  std::vector<ZString> pieces;
  // The block of the function in which the access was compiled.
  int32_t scope = -1;
  // What the compile-time lookup found: a slot of the function's frame, or a variable of the
  // module or the global block; neither when nothing was found.
  int32_t slot = -1;
  Variable* variable = nullptr;
  // The access declares the slot's variable (rather than using one).
  bool declares = false;

  // Set by the linker.
  bool linked = false;
  // A declaration of the same name in a block between the use and the variable found could
  // hide it at run time: such an access, and one that found nothing, looks its name up then.
  bool byName = false;
  // The pieces are "[" index "]" groups around the values: each group a constant index, or
  // kDynamic for the next value.
  bool plain = false;
  std::vector<int64_t> groups;
  static constexpr int64_t kDynamic = -1;

  int32_t values() const { return static_cast<int32_t>(pieces.size()) - 1; }
  // The reference text that the p-code would have built from the index values.
  ZString text(const ZValue* values) const;
};

// An entry of the faster form of a function's code.
struct ZCsl::Op {
  enum Code : uint16_t {
    // As the p-code instruction named by sub, the variables found by their texts.
    generic,
    open,       // a = scope
    close,
    push,       // p = the constant
    pop,
    dupl,
    jump,       // a = target
    jumpFalse,  // a = target
    jumpTrue,   // a = target
    call,       // p = the function
    ret,
    tryBlock,   // a = the catch entry
    // Variable accesses: the index values are on the stack.
    load,
    store,      // sub = store or storc
    modify,     // sub = mulv ... decv
    size,
    exist,
    resize,
    throwVariable,
    declare,    // sub = allv or allc
    declareCatch,  // sub = alltv or alltc
    // The same for a scalar without indexes, a slot or a global variable: a = the slot or -1.
    loadScalar,
    storeScalar,
    // The same for one index value into an array found through the binding.
    loadElement,
    storeElement,
    // The same with the index value a scalar's, p = that scalar's access.
    loadElementAt,
    storeElementAt,
    noReturn,   // past the last entry
  };
  // A binary operation has a code of its own: one of these plus its p-code opcode.
  static constexpr uint16_t kOperation = 64;    // both operands on the stack
  static constexpr uint16_t kOperationK = 128;  // the right one in p
  // The left operand a scalar, as loadScalar, and the right one in p.
  static constexpr uint16_t kScalarOperationK = 192;
  // modify for a scalar, as loadScalar, by opcode.
  static constexpr uint16_t kModifyScalar = 256;
  // A comparison whose result only decides a jump: the same, a = the target when it fails, the
  // scalar in access.
  static constexpr uint16_t kJumpUnless = 320;
  static constexpr uint16_t kJumpUnlessK = 384;
  static constexpr uint16_t kScalarJumpUnlessK = 448;
  // The right operand a scalar, p = its access, and with the left operand one too.
  static constexpr uint16_t kJumpUnlessScalar = 512;
  static constexpr uint16_t kScalarsJumpUnless = 576;

  uint16_t code;
  uint16_t sub;
  int32_t a;
  const void* p;
  const Access* access = nullptr;  // of a variable access

  // a is a jump target.
  bool jumps() const {
    return code == jump || code == jumpFalse || code == jumpTrue || code == tryBlock || code >= kJumpUnless;
  }
};
