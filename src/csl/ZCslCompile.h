#pragma once

#include <memory>
#include <vector>

#include "csl/Instruction.h"
#include "csl/ZCsl.h"

// Where break and continue may jump from a statement, and what they must undo on the way:
// the blocks opened since the loop or switch began and the switch values left on the stack.
struct ZCsl::Loop {
  bool breakAllowed = false;
  bool continueAllowed = false;
  int32_t breakBlocks = 0;
  int32_t continueBlocks = 0;
  int32_t continueValues = 0;
  Instruction* breakMark = nullptr;
  Instruction* continueMark = nullptr;

  // The same jumps from inside one more block.
  Loop innerBlock() const;
  // The jumps of a loop body.
  static Loop body(Instruction* breakMark, Instruction* continueMark);
};

// One element of a brace initialiser: its indexes and the code of its value.
struct ZCsl::InitElement {
  std::vector<int32_t> path;
  std::unique_ptr<InstructionList> code;

  // The element's reference text, such as x[1][0].
  ZString reference(const ZString& name) const;
  // True when each index lies within its dimension of the variable.
  bool fits(const Variable& variable) const;
};
