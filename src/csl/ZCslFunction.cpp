#include "csl/ZCslFunction.h"

#include "csl/ZCslBlock.h"

ZCsl::Function::~Function() { Block::destroyChain(blocks_); }

ZCsl::Variable* ZCsl::Function::findVar(const ZString& text, bool fail) {
  return Block::findAlong(blocks_, module_, text, fail);
}

void ZCsl::Function::openBlock(const ZString& name) {
  Block* block = new Block(csl_, name);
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
}

bool ZCsl::Function::hasOptional() const {
  for (const Parameter& p : params_) {
    if (p.optional) return true;
  }
  return false;
}

int32_t ZCsl::Function::requiredCount() const {
  int32_t n = 0;
  for (const Parameter& p : params_) n += p.optional ? 0 : 1;
  return n;
}

void ZCsl::Function::takeOver(Function& definition) {
  std::swap(blocks_, definition.blocks_);
  module_ = definition.module_;
  params_.swap(definition.params_);
  instructions_.clear();
  instructions_.moveAppend(definition.instructions_);
  code_.swap(definition.code_);
  pool_.swap(definition.pool_);
  texts_.swap(definition.texts_);
  textOffsets_.swap(definition.textOffsets_);
  callees_.swap(definition.callees_);
  native_ = definition.native_;
  signature_ = ZString();
}

ZCsl::Variable* ZCsl::Frame::findVar(const ZString& text, bool fail) {
  return Block::findAlong(blocks, function->module_, text, fail);
}

void ZCsl::Frame::openBlock(const ZString& name) {
  Block* block = new Block(function->csl_, name);
  block->outer_ = blocks;
  blocks = block;
}

void ZCsl::Frame::closeBlock() {
  // The outer block belongs to the call and goes with it.
  Block* block = blocks;
  if (!block || !block->outer_) return;
  blocks = block->outer_;
  delete block;
}
