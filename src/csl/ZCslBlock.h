#pragma once

#include <cstdint>

#include "csl/ZCsl.h"
#include "csl/ZFreeList.h"
#include "csl/ZValue.h"

// A scope: the global block, a module, or one block of a function's chain.
class ZCsl::Block {
 public:
  Block(ZCsl* csl, const ZString& name) : csl_(csl), name_(name) {}
  ~Block();
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  // Every call makes and drops its own; they come from the engine's free lists.
  static void* operator new(size_t size) { return ZFreeList::take(size); }
  static void operator delete(void* block, size_t size) { ZFreeList::give(block, size); }

  // The variable named by the text before its first "[", selected by the rest.
  Variable* findVar(const ZString& text, bool fail);
  // The variable whose name is the first length bytes of text, selected by the rest.
  Variable* findName(const ZString& text, int32_t length);
  // The same, not selected.
  Variable* find(const ZString& text, int32_t length);
  Variable* addVar(const ZString& name, const ZValue& initial, bool constant, bool reference,
                   bool known, bool external);
  // The same, for a name whose first length bytes are known to come before its dimensions.
  Variable* addVar(const ZString& name, int32_t length, const ZValue& initial, bool constant,
                   bool reference, bool known, bool external);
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
  int32_t scope_ = -1;  // in a function being compiled, the block's number in the function
};
