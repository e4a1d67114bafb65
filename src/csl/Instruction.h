#pragma once

#include <cstdint>
#include <memory>

#include "csl/ZCsl.h"
#include "csl/ZString.h"

// What the linker's faster form needs to know of an instruction beyond its p-code.
struct InstructionMark {
  // The part it plays in building a variable access's reference text.
  enum Role : uint8_t {
    none,
    start,  // the first push of a text built at run time
    glue,   // a later push or a join of that text
    end,    // its last join
    whole,  // the push of a constant reference text; also alltv and alltc
  };
  Role role = none;
  int32_t scope = -1;  // the block that an open instruction opens or a close instruction closes
  std::shared_ptr<ZCsl::Access> access;
};

// One instruction of a function being compiled.
struct Instruction {
  uint32_t opcode;
  ZString operand;  // the text of open, push, alltv and alltc
  ZCsl::Function* function = nullptr;  // the callee of call
  Instruction* target = nullptr;  // the destination of jmp, jf, jt and try
  Instruction* next = nullptr;
  InstructionMark mark{};
};

// A list of instructions that always ends in a sentinel. Appending fills the sentinel and adds
// a new one, so a jump to the current end() lands on whatever is appended next.
class InstructionList {
 public:
  InstructionList();
  ~InstructionList();
  InstructionList(const InstructionList&) = delete;
  InstructionList& operator=(const InstructionList&) = delete;

  Instruction* first() const { return first_; }
  Instruction* end() const { return sentinel_; }
  bool empty() const { return first_ == sentinel_; }
  int32_t count() const;

  Instruction* append(uint32_t opcode);
  Instruction* append(uint32_t opcode, const ZString& operand);
  Instruction* append(uint32_t opcode, ZCsl::Function* function);
  Instruction* appendJump(uint32_t opcode, Instruction* target);
  Instruction* appendMarked(uint32_t opcode, const ZString& operand, InstructionMark::Role role,
                            const std::shared_ptr<ZCsl::Access>& access);
  // Moves all of other to the end of this list; other is left empty.
  void moveAppend(InstructionList& other);
  // Appends copies of other's instructions, jumps between them redirected to the copies.
  void copyAppend(const InstructionList& other);
  // The last instruction; raises an internal error when the list is empty.
  Instruction* last() const;
  // Drops the last instruction; jumps to it then land on the current end.
  void removeLast();
  // Points every jump in [from, end) that targets mark to destination.
  void redirect(Instruction* from, const Instruction* mark, Instruction* destination);
  bool endsWith(uint32_t opcode) const { return last_ && last_->opcode == opcode; }
  bool containsCall() const;
  void clear();

 private:
  Instruction* first_;
  Instruction* sentinel_;
  Instruction* last_ = nullptr;  // the instruction before the sentinel, null when empty
};
