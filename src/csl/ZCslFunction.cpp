/*
 * Holds what the compiler learns about a function and turns it into the layout of its call frames.
 * While a body is compiled, openBlock and closeBlock move blocks_ along a chain of open blocks,
 * and the parameters and slots are collected in lists. finishLayout works from those lists alone,
 * so it has to run after the last slot and block are added; the Frame constructor relies on the
 * offsets it leaves. takeOver moves a finished definition into an object that was declared
 * earlier.
 */
#include "csl/ZCslFunction.h"

#include "csl/ZCslBlock.h"
#include "csl/ZCslFrame.h"
#include "csl/ZCslVariable.h"
#include "csl/ZReference.h"

ZCsl::Function::~Function() { Block::destroyChain(blocks_); }

ZCsl::Variable* ZCsl::Function::findVar(const ZString& text, bool fail) {
  return Block::findAlong(blocks_, module_, text, fail);
}

// A block's number is its index in scopeParents_, and that entry outlives the block. An outer
// block with two blocks opened and closed in turn inside it gives the parents -1, 0, 0.
void ZCsl::Function::openBlock(const ZString& name) {
  Block* block = new Block(csl_, name);
  block->scope_ = static_cast<int32_t>(scopeParents_.size());
  scopeParents_.push_back(blocks_ ? blocks_->scope_ : -1);
  block->outer_ = blocks_;
  blocks_ = block;
}

void ZCsl::Function::closeBlock() {
  Block* block = blocks_;
  blocks_ = block->outer_;
  delete block;
}

void ZCsl::Function::addParam(const ZString& name, bool constant, bool reference, bool optional) {
  params_.push_back(Parameter{name, constant, reference, optional});
  optional_ = optional_ || optional;
}

int32_t ZCsl::Function::requiredCount() const {
  int32_t n = 0;
  for (const Parameter& p : params_) n += p.optional ? 0 : 1;
  return n;
}

// The object itself stays, so pointers to it, such as those in another function's callees_, reach
// the new definition. The old block chain is swapped into definition, whose destructor destroys
// it.
void ZCsl::Function::takeOver(Function& definition) {
  std::swap(blocks_, definition.blocks_);
  module_ = definition.module_;
  params_.swap(definition.params_);
  optional_ = definition.optional_;
  instructions_.clear();
  instructions_.moveAppend(definition.instructions_);
  code_.swap(definition.code_);
  pool_.swap(definition.pool_);
  texts_.swap(definition.texts_);
  textOffsets_.swap(definition.textOffsets_);
  callees_.swap(definition.callees_);
  native_ = definition.native_;
  // The cached text described the old parameters; empty, it makes signature() build a new one.
  signature_ = ZString();
  slots_.swap(definition.slots_);
  scopeParents_.swap(definition.scopeParents_);
  scopeSlots_.swap(definition.scopeSlots_);
  maxDepth_ = definition.maxDepth_;
  uniqueNames_ = definition.uniqueNames_;
  plainParameters_ = definition.plainParameters_;
  slotCount_ = definition.slotCount_;
  paramCount_ = definition.paramCount_;
  frameBytes_ = definition.frameBytes_;
  slotsOffset_ = definition.slotsOffset_;
  blocksOffset_ = definition.blocksOffset_;
  statesOffset_ = definition.statesOffset_;
  ops_.swap(definition.ops_);
  constants_.swap(definition.constants_);
  accesses_.swap(definition.accesses_);
}

int32_t ZCsl::Function::addSlot(const ZString& name, int32_t scope) {
  slots_.push_back(Slot{name, scope});
  return static_cast<int32_t>(slots_.size()) - 1;
}

// Must run before any other addSlot, since argCountSlot() and functionSlot() compute these indexes
// by counting. Two parameters, one of them optional, take slots 0 and 1, argCount 2, cslFunction 3
// and cssFunction 4.
void ZCsl::Function::addCallSlots() {
  for (const Parameter& p : params_) addSlot(p.name.subString(1, ZReference::nameLength(p.name)), 0);
  if (optional_) addSlot("argCount", 0);
  addSlot("cslFunction", 0);
  addSlot("cssFunction", 0);
}

void ZCsl::Function::finishLayout() {
  // A native has no blocks of its own; its frame has the outer block alone.
  if (scopeParents_.empty()) scopeParents_.push_back(-1);
  size_t scopes = scopeParents_.size();
  scopeSlots_.assign(scopes, std::vector<int32_t>());
  for (size_t k = 0; k < slots_.size(); ++k) {
    scopeSlots_[static_cast<size_t>(slots_[k].scope)].push_back(static_cast<int32_t>(k));
  }
  uniqueNames_ = true;
  // Names are compared within one block only; an inner block may reuse an outer name and
  // uniqueNames_ stays true.
  for (const std::vector<int32_t>& inScope : scopeSlots_) {
    for (size_t i = 0; i < inScope.size(); ++i) {
      for (size_t j = i + 1; j < inScope.size(); ++j) {
        if (slots_[static_cast<size_t>(inScope[i])].name == slots_[static_cast<size_t>(inScope[j])].name) {
          uniqueNames_ = false;
        }
      }
    }
  }
  plainParameters_ = uniqueNames_ && !optional_;
  for (const Parameter& p : params_) plainParameters_ = plainParameters_ && !p.reference;
  maxDepth_ = 1;
  for (size_t s = 0; s < scopes; ++s) {
    int32_t depth = 1;
    // Counts the blocks from s out to the outer one: parents -1, 0, 1, 0 give depths 1, 2, 3, 2,
    // so maxDepth_ is 3.
    for (int32_t p = scopeParents_[s]; p >= 0; p = scopeParents_[static_cast<size_t>(p)]) ++depth;
    if (depth > maxDepth_) maxDepth_ = depth;
  }
  slotCount_ = static_cast<int32_t>(slots_.size());
  paramCount_ = static_cast<int32_t>(params_.size());
  // Every part is rounded up to 16 bytes, which keeps frameBytes_ a multiple of 16 as
  // FrameArena::take requires. Five slots get 16 state bytes, so the Frame constructor can clear
  // 16 at once.
  slotsOffset_ = alignedFrameBytes(sizeof(Frame));
  blocksOffset_ = slotsOffset_ + alignedFrameBytes(slots_.size() * sizeof(Variable));
  statesOffset_ = blocksOffset_ + alignedFrameBytes(static_cast<size_t>(maxDepth_) * sizeof(RunBlock));
  frameBytes_ = statesOffset_ + alignedFrameBytes(slots_.size());
}
