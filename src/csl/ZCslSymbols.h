#pragma once

#include <cstdint>
#include <vector>

#include "csl/Instruction.h"
#include "csl/ZCsl.h"

// A scope: the global block, a module, or one block of a function's chain.
class ZCsl::Block {
 public:
  Block(ZCsl* csl, const ZString& name) : csl_(csl), name_(name) {}
  ~Block();
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  // The variable named by the text before its first "[", selected by the rest.
  Variable* findVar(const ZString& text, bool fail);
  Variable* addVar(const ZString& name, const ZString& initial, bool constant, bool reference,
                   bool known, bool external);
  // Destroys the block and every block outward of it.
  static void destroyChain(Block* block);
  // Along a chain of blocks from the innermost, then in the module, then in the global block.
  static Variable* findAlong(Block* blocks, Block* module, const ZString& text, bool fail);

  Variable* variables_ = nullptr;
  Function* functions_ = nullptr;
  Block* outer_ = nullptr;
  ZCsl* csl_;
  int32_t catchAddress_ = -1;
  int32_t savedTop_ = 0;
  ZString name_;
};

// A variable, constant or array (up to 16 dimensions, row-major), or a reference into one.
class ZCsl::Variable {
 public:
  static constexpr int32_t kMaxDimensions = 16;
  // The most elements one array may hold.
  static constexpr int64_t kMaxElements = 1 << 22;

  // name carries the dimensions (a[2][3]); for a reference, initial names what it refers to
  // and name carries one "[" per open dimension.
  Variable(ZCsl* csl, const ZString& name, const ZString& initial, bool constant, bool reference,
           bool known, bool external);

  // Selects the element or sub-array that the indexes after the name choose.
  void select(const ZString& text);
  ZString get();
  void set(const ZString& value, bool initialising);
  // The selected element, for an instruction that changes it in place.
  ZString& modifiable();
  void resize(const ZString& text);
  // True when the selected element exists and may be read.
  bool readable();
  // Takes over a later definition of an external declaration.
  void define(Variable& definition);

  int32_t elementCount() const { return count_; }
  int32_t dimensionCount() const;
  ZString& element(int32_t index);

  ZString name_;
  int32_t selected_ = 0;
  int32_t selectionSize_ = 1;
  int32_t dims_[kMaxDimensions] = {};
  bool constant_;
  bool known_;
  bool external_;
  Variable* next_ = nullptr;
  int32_t count_ = 1;  // the product of the dimensions
  ZString value_;  // the storage of a scalar
  std::vector<ZString> values_;  // the storage of an array
  Variable* referenced_ = nullptr;
  int32_t offset_ = 0;  // the first element of the referenced storage
  ZCsl* csl_;

 private:
  // Reads the groups "[" digits "]" from position from; each size must be above 0.
  int32_t parseDimensions(const ZString& text, int32_t from, int32_t dims[kMaxDimensions]) const;
  void setDimensions(const int32_t dims[kMaxDimensions], int32_t count);
  void bindReference(const ZString& name, const ZString& target);
};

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
