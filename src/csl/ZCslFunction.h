#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "csl/Instruction.h"
#include "csl/ZCsl.h"
#include "csl/ZCslAccess.h"
#include "csl/ZValue.h"

struct ZCsl::Parameter {
  ZString name;  // with "[]" per dimension
  bool constant;
  bool reference;
  bool optional;
};

// A script function or a native; a function with neither code nor native is a forward
// declaration.
class ZCsl::Function {
 public:
  Function(ZCsl* csl, const ZString& name, Block* module) : name_(name), module_(module), csl_(csl) {}
  ~Function();
  Function(const Function&) = delete;
  Function& operator=(const Function&) = delete;

  // Compile time: the function's blocks, its module, then the global block.
  Variable* findVar(const ZString& text, bool fail);
  void openBlock(const ZString& name);
  void closeBlock();
  void addParam(const ZString& name, bool constant, bool reference, bool optional);
  bool defined() const { return native_ != nullptr || !code_.empty(); }
  bool hasOptional() const { return optional_; }
  int32_t requiredCount() const;
  // Takes over the definition of a function declared earlier with this one's signature.
  void takeOver(Function& definition);

  // The frame's first slots, in the outer block: the parameters, "argCount" when there are
  // optional ones, cslFunction and cssFunction.
  void addCallSlots();
  int32_t addSlot(const ZString& name, int32_t scope);
  int32_t argCountSlot() const { return static_cast<int32_t>(params_.size()); }
  int32_t functionSlot() const { return argCountSlot() + (optional_ ? 1 : 0); }
  // Works out, from the slots and blocks declared so far, what a frame needs.
  void finishLayout();

  ZString name_;
  Function* next_ = nullptr;
  Native native_ = nullptr;
  InstructionList instructions_;
  std::vector<Code> code_;
  std::vector<char> pool_;
  std::vector<ZString> texts_;  // the decoded text operands; 0 is the empty text
  std::vector<int32_t> textOffsets_;  // where each text stands in the pool, -1 for the empty one
  std::vector<Function*> callees_;
  Block* blocks_ = nullptr;
  Block* module_;
  std::vector<Parameter> params_;
  bool optional_ = false;
  bool static_ = false;
  ZString signature_;  // the listing's signature text, made on first use
  ZCsl* csl_;

  // The frame: one slot per declaration, each in one of the function's blocks.
  struct Slot {
    ZString name;
    int32_t scope;
  };
  std::vector<Slot> slots_;
  std::vector<int32_t> scopeParents_;  // the enclosing block of each block, -1 for the outer one
  std::vector<std::vector<int32_t>> scopeSlots_;  // the slots of each block
  int32_t maxDepth_ = 1;  // the most blocks open at once
  bool uniqueNames_ = true;  // no block has two slots of one name
  bool plainParameters_ = false;  // no parameter is optional or a reference, names are unique
  // What a frame takes: the counts of the slots and the parameters, the size of its storage
  // and where in it its blocks and its slots' states begin.
  int32_t slotCount_ = 0;
  int32_t paramCount_ = 0;
  size_t frameBytes_ = 0;
  size_t slotsOffset_ = 0;
  size_t blocksOffset_ = 0;
  size_t statesOffset_ = 0;

  // The faster form of the code, made by the linker beside the p-code.
  std::vector<Op> ops_;
  std::vector<ZValue> constants_;  // the text operands as values
  std::vector<std::shared_ptr<Access>> accesses_;
};

// One linked instruction: a text index, a jump target, a callee index, or 0.
struct ZCsl::Code {
  uint32_t opcode;
  int32_t operand;
};
