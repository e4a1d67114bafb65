#pragma once

#include <cstdint>
#include <vector>

#include "csl/Instruction.h"
#include "csl/ZCsl.h"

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
  bool hasOptional() const;
  int32_t requiredCount() const;
  // Takes over the definition of a function declared earlier with this one's signature.
  void takeOver(Function& definition);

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
  bool static_ = false;
  ZString signature_;  // the listing's signature text, made on first use
  ZCsl* csl_;
};

// One linked instruction: a text index, a jump target, a callee index, or 0.
struct ZCsl::Code {
  uint32_t opcode;
  int32_t operand;
};

// One running call: its function, its own chain of blocks and the caller's frame.
struct ZCsl::Frame {
  Function* function;
  Frame* caller;
  Block* blocks = nullptr;

  Variable* findVar(const ZString& text, bool fail);
  void openBlock(const ZString& name);
  void closeBlock();
};
