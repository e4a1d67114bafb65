/*
 * Manages the variables of running calls. A frame holds one slot for each variable its function
 * was compiled with, and states tells which slots are in use. Blocks are opened and closed as a
 * stack; a declaration fills its slot, or becomes a heap-allocated extra of the innermost block
 * when the slot belongs to another scope. Lookups go from the innermost block outwards, then to
 * the module and the globals. The arena supplies the frames' memory from chunks, which relies on
 * frames being given back in reverse order.
 */
#include "csl/ZCslFrame.h"

#include <cstring>
#include <new>

#include "csl/ZCslBlock.h"
#include "csl/ZCslFunction.h"
#include "csl/ZCslVariable.h"
#include "csl/ZFreeList.h"
#include "csl/ZReference.h"

namespace {

constexpr size_t kChunkSize = 64 * 1024;

}  // namespace

// bindParameters only marks the two slots after the parameters; the constant itself is built here,
// with the function's name as its value. The slot is marked as made after construction, so a
// constructor that throws leaves its state alone.
ZCsl::Variable* ZCsl::Frame::makeCallConstant(int32_t index) {
  Variable* v = new (slot(index))
      Variable(function->csl_, function->slots_[static_cast<size_t>(index)].name, ZValue(function->name_), true);
  made(index);
  return v;
}

ZCsl::Variable* ZCsl::Frame::findName(const ZString& text, int32_t length) {
  const std::vector<Function::Slot>& names = function->slots_;
  for (int32_t d = depth - 1; d >= 0; --d) {
    RunBlock& block = blocks[d];
    for (int32_t k : function->scopeSlots_[static_cast<size_t>(block.scope)]) {
      // A dead slot is not declared at this moment, so until an inner variable is declared an
      // outer one of the same name is found.
      if (states[k] != dead && ZReference::sameName(names[static_cast<size_t>(k)].name, text, length)) {
        return variable(k);
      }
    }
    for (Variable* v = block.extras; v; v = v->next_) {
      if (ZReference::sameName(v->name_, text, length)) return v;
    }
  }
  return nullptr;
}

// The text may carry indexes: only the part before them is compared, then the whole text selects
// the element. named takes a bare name and selects nothing.
ZCsl::Variable* ZCsl::Frame::findVar(const ZString& text, bool fail) {
  if (Variable* v = findName(text, ZReference::nameLength(text))) {
    v->select(text);
    return v;
  }
  return Block::findAlong(nullptr, function->module_, text, fail);
}

ZCsl::Variable* ZCsl::Frame::named(const ZString& name, bool fail) {
  int32_t length = name.length();
  if (Variable* v = findName(name, length)) return v;
  if (Variable* v = function->module_->find(name, length)) return v;
  ZCsl* csl = function->csl_;
  if (Variable* v = csl->global_->find(name, length)) return v;
  if (fail) csl->error("variable or constant not found ", name);
  return nullptr;
}

void ZCsl::Frame::openBlock(int32_t scope) {
  // The blocks of a frame mirror those the compiler opened, so they never outnumber them.
  if (depth >= function->maxDepth_) function->csl_->error("csl internal error (open)");
  blocks[depth++] = RunBlock{scope, -1, 0, nullptr};
}

void ZCsl::Frame::closeBlock() {
  // The outermost block is not closed here; it stays until the frame is released.
  if (depth > 1) destroyScope(blocks[--depth]);
}

void ZCsl::Frame::destroyScope(RunBlock& block) {
  for (int32_t k : function->scopeSlots_[static_cast<size_t>(block.scope)]) {
    // A slot still marked callConstant was never constructed, so it gets no destructor call.
    // Marking slots dead lets the block be entered again, as in a loop.
    if (states[k] == live || states[k] == scalar) slot(k)->~Variable();
    states[k] = dead;
  }
  while (Variable* v = block.extras) {
    block.extras = v->next_;
    delete v;
  }
}

void ZCsl::Frame::releaseExtras() {
  for (int32_t d = 0; d < depth; ++d) {
    while (Variable* v = blocks[d].extras) {
      blocks[d].extras = v->next_;
      delete v;
    }
  }
}

// Searches the innermost block alone, so a variable may hide one of an outer block.
void ZCsl::Frame::checkUndeclared(const ZString& name, int32_t length) {
  const RunBlock& block = blocks[depth - 1];
  for (int32_t k : function->scopeSlots_[static_cast<size_t>(block.scope)]) {
    const ZString& other = function->slots_[static_cast<size_t>(k)].name;
    if (states[k] != dead && ZReference::sameName(other, name, length)) {
      function->csl_->error("variable or constant allready declared ", other);
    }
  }
  for (Variable* v = block.extras; v; v = v->next_) {
    if (ZReference::sameName(v->name_, name, length)) function->csl_->error("variable or constant allready declared ", v->name_);
  }
}

ZCsl::Variable* ZCsl::Frame::declare(int32_t index, const ZString& text, ZValue&& value, bool constant, bool reference) {
  const Function::Slot& declared = function->slots_[static_cast<size_t>(index)];
  if (declared.scope != blocks[depth - 1].scope) return declareExtra(text, value, constant, reference);
  // Names are unique in a block as compiled, so only the slot itself can hold one already,
  // unless a native's signature repeats a name.
  if (states[index] != dead) function->csl_->error("variable or constant allready declared ", declared.name);
  if (!function->uniqueNames_ || blocks[depth - 1].extras) checkUndeclared(declared.name, declared.name.length());
  Variable* v;
  // Equal lengths mean the text is the bare name, so the value can be moved into a simple
  // variable. A text such as x[3] against x takes the general constructor.
  if (!reference && text.length() == declared.name.length()) {
    v = new (slot(index)) Variable(function->csl_, declared.name, std::move(value), constant);
  } else {
    v = new (slot(index)) Variable(function->csl_, text, declared.name.length(), value, constant, reference, false, false);
  }
  made(index);
  return v;
}

ZCsl::Variable* ZCsl::Frame::declareExtra(const ZString& text, const ZValue& value, bool constant, bool reference) {
  int32_t length = ZReference::nameLength(text);
  checkUndeclared(text, length);
  Variable* v = new Variable(function->csl_, text, length, value, constant, reference, false, false);
  RunBlock& block = blocks[depth - 1];
  v->next_ = block.extras;
  block.extras = v;
  extras = true;
  return v;
}

void* ZCsl::FrameArena::takeAnother(size_t bytes, Mark& mark) {
  if (!ZFreeList::detail::kEnabled) {
    // Under the address sanitizer every frame is a block of its own, so that it sees every use
    // of a frame after its call.
    mark.own = ::operator new(bytes);
    return mark.own;
  }
  if (!chunks_.empty()) ++chunk_;
  size_t size = bytes > kChunkSize ? bytes : kChunkSize;
  if (chunk_ == chunks_.size()) {
    chunks_.push_back(Chunk{std::unique_ptr<char[]>(new char[size]), size});
  } else if (chunks_[chunk_].size < bytes) {
    chunks_[chunk_] = Chunk{std::unique_ptr<char[]>(new char[size]), size};
  }
  room_ = chunks_[chunk_].size;
  used_ = bytes;
  return chunks_[chunk_].bytes.get();
}
