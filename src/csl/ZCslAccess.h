#pragma once

#include <cstdint>
#include <vector>

#include "csl/ZCsl.h"
#include "csl/ZOpcode.h"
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

// The codes of the faster form's entries, each named once here in its order.
#define ZCSL_BASIC_ENTRIES(X)                                                                         \
  X(generic) X(open) X(close) X(push) X(pop) X(dupl) X(jump) X(jumpFalse) X(jumpTrue) X(call) X(ret) \
  X(tryBlock) X(load) X(store) X(modify) X(size) X(exist) X(resize) X(throwVariable) X(declare)     \
  X(declareCatch) X(loadScalar) X(storeScalar) X(loadElement) X(storeElement) X(loadElementAt)        \
  X(storeElementAt) X(noReturn)
// The binary operations, the comparisons and the assigning operations, in the order of their
// opcodes; each family of entries has one for each.
#define ZCSL_OPERATIONS(X) \
  X(mul) X(div) X(divi) X(mod) X(add) X(sub) X(cat) X(lss) X(leq) X(gtr) X(geq) X(eql) X(neq) X(andOp) X(orOp)
#define ZCSL_COMPARISONS(X) X(lss) X(leq) X(gtr) X(geq) X(eql) X(neq)
#define ZCSL_MODIFICATIONS(X) X(mulv) X(divv) X(diviv) X(modv) X(addv) X(subv) X(catv) X(incv) X(decv)

// An entry of the faster form of a function's code.
struct ZCsl::Op {
#define ZCSL_ENUMERATE(name) name,
  enum Code : uint16_t {
    // generic: as the p-code instruction named by sub, the variables found by their texts.
    // open: a = scope. push: p = the constant. jump, jumpFalse, jumpTrue: a = the target.
    // call: p = the function. tryBlock: a = the catch entry.
    // The variable accesses take their index values from the stack; store: sub = store or
    // storc; modify: sub = mulv ... decv; declare: sub = allv or allc; declareCatch: sub =
    // alltv or alltc.
    // loadScalar, storeScalar: the same for a scalar without indexes, a slot or a global
    // variable: a = the slot or -1. loadElement, storeElement: for one index value into an
    // array found through the binding. loadElementAt, storeElementAt: the same with the index
    // value a scalar's, p = that scalar's access. noReturn: past the last entry.
    ZCSL_BASIC_ENTRIES(ZCSL_ENUMERATE)
    kBasicEntries
  };
#undef ZCSL_ENUMERATE
  // The families, each a block of codes from its base, one per member, sub = the opcode:
  static constexpr uint16_t kOperations = 15;
  static constexpr uint16_t kComparisons = 6;
  static constexpr uint16_t kModifications = 9;
  // binary operations with both operands on the stack, with the right one in p, and with the
  // left one a scalar (as loadScalar) and the right one in p;
  static constexpr uint16_t kOperation = kBasicEntries;
  static constexpr uint16_t kOperationK = kOperation + kOperations;
  static constexpr uint16_t kScalarOperationK = kOperationK + kOperations;
  // modify for a scalar, as loadScalar;
  static constexpr uint16_t kModifyScalar = kScalarOperationK + kOperations;
  // comparisons whose result only decides a jump, a = the target when they fail: both operands
  // on the stack, the right one in p, the left one a scalar (access) and the right one in p,
  // the right one a scalar (p = its access), both scalars.
  static constexpr uint16_t kJumpUnless = kModifyScalar + kModifications;
  static constexpr uint16_t kJumpUnlessK = kJumpUnless + kComparisons;
  static constexpr uint16_t kScalarJumpUnlessK = kJumpUnlessK + kComparisons;
  static constexpr uint16_t kJumpUnlessScalar = kScalarJumpUnlessK + kComparisons;
  static constexpr uint16_t kScalarsJumpUnless = kJumpUnlessScalar + kComparisons;
  static constexpr uint16_t kCodes = kScalarsJumpUnless + kComparisons;

  // The code of a family's member for its opcode.
  static constexpr uint16_t operation(uint16_t family, uint32_t opcode) {
    return static_cast<uint16_t>(family + (opcode <= ZOpcode::cat ? opcode - ZOpcode::mul : opcode - ZOpcode::lss + 7));
  }
  static constexpr uint16_t comparison(uint16_t family, uint32_t opcode) {
    return static_cast<uint16_t>(family + opcode - ZOpcode::lss);
  }
  static constexpr uint16_t modification(uint32_t opcode) {
    return static_cast<uint16_t>(kModifyScalar + opcode - ZOpcode::mulv);
  }

  uint16_t code;
  uint16_t sub;
  int32_t a;
  const void* p;
  const Access* access = nullptr;  // of a variable access

  bool in(uint16_t family, uint16_t members) const { return code >= family && code < family + members; }
  // The family of a comparison that decides a jump, 0 for any other entry.
  uint16_t comparisonFamily() const {
    if (code < kJumpUnless) return 0;
    return static_cast<uint16_t>(kJumpUnless + (code - kJumpUnless) / kComparisons * kComparisons);
  }
  // a is a jump target.
  bool jumps() const {
    return code == jump || code == jumpFalse || code == jumpTrue || code == tryBlock || code >= kJumpUnless;
  }
};
