/*
 * Keeps the variables and functions of blocks and resolves reference texts such as "a[2][1]" to a
 * variable and an element of it. The compiler through Function and the running program through
 * Frame use the same search, from the innermost block outwards, then the module, then the global
 * block. A lookup also stores the selected element in the variable it finds, and get, set and
 * modifiable work on that selection, so a lookup must come right before the access it is meant
 * for. Reference variables hold no value but pass the access on to their target with an offset.
 */
#include "csl/ZCslSymbols.h"

#include <cstring>
#include <new>

namespace {

// The length of the name part of a reference text, up to its first "[".
int32_t baseLength(const ZString& text) {
  const void* bracket = memchr(text.text(), '[', static_cast<size_t>(text.length()));
  return bracket ? static_cast<int32_t>(static_cast<const char*>(bracket) - text.text()) : text.length();
}

// The lengths are compared first, which keeps memcmp inside both texts and stops "ab" from
// matching "abc".
bool sameName(const ZString& name, const ZString& text, int32_t length) {
  return name.length() == length && memcmp(name.text(), text.text(), static_cast<size_t>(length)) == 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one group "[" digits "]" at pos (0-based); -1 when the text there is not one.
int64_t readIndex(const ZString& text, int32_t& pos) {
  const char* t = text.text();
  int32_t length = text.length();
  if (pos >= length || t[pos] != '[') return -1;
  int32_t at = pos + 1;
  int64_t value = 0;
  int32_t digits = 0;
  while (at < length && isDigit(t[at])) {
    // Once the value exceeds INT32_MAX further digits are skipped but still consumed, so the
    // 64-bit value cannot overflow. 99999999999 stops at 9999999999, which is still too large for
    // any valid index.
    if (value <= INT32_MAX) value = value * 10 + (t[at] - '0');
    ++at;
    ++digits;
  }
  if (digits == 0 || at >= length || t[at] != ']') return -1;
  // pos moves only on success; after a -1 it still points at the group that could not be read.
  pos = at + 1;
  return value;
}

}  // namespace

// ---- Block ----

ZCsl::Block::~Block() {
  while (variables_) {
    // The link is read before the delete, since it lies in the object being freed.
    Variable* next = variables_->next_;
    delete variables_;
    variables_ = next;
  }
  while (functions_) {
    Function* next = functions_->next_;
    delete functions_;
    functions_ = next;
  }
}

// A block does not free its outer block, so whoever owns a whole chain has to release it here.
void ZCsl::Block::destroyChain(Block* block) {
  while (block) {
    Block* outer = block->outer_;
    delete block;
    block = outer;
  }
}

// Not a pure search: a hit also selects the element named in the text and replaces the selection
// of an earlier lookup. An index that does not fit is an error even when fail is false.
ZCsl::Variable* ZCsl::Block::findVar(const ZString& text, bool fail) {
  int32_t length = baseLength(text);
  for (Variable* v = variables_; v; v = v->next_) {
    if (sameName(v->name_, text, length)) {
      v->select(text);
      return v;
    }
  }
  if (fail) csl_->error("variable or constant not found ", text.subString(1, length));
  return nullptr;
}

// The first hit wins, so inner names hide outer ones. The early searches must not fail, because
// the name may still turn up further out; only the last one, in the global block, gets the
// caller's fail.
ZCsl::Variable* ZCsl::Block::findAlong(Block* blocks, Block* module, const ZString& text, bool fail) {
  for (Block* b = blocks; b; b = b->outer_) {
    if (Variable* v = b->findVar(text, false)) return v;
  }
  if (Variable* v = module->findVar(text, false)) return v;
  return module->csl_->global_->findVar(text, fail);
}

ZCsl::Variable* ZCsl::Block::addVar(const ZString& name, const ZString& initial, bool constant,
                                    bool reference, bool known, bool external) {
  int32_t length = baseLength(name);
  for (Variable* v = variables_; v; v = v->next_) {
    if (!sameName(v->name_, name, length)) continue;
    if (!v->external_) csl_->error("variable or constant allready declared ", v->name_);
    bool agrees = v->constant_ == constant && (v->referenced_ != nullptr) == reference &&
                  v->dimensionCount() == name.countOf('[');
    if (!agrees) csl_->error("identifier differs from previous extern declaration ", v->name_);
    // An extern declaration is completed in place: a temporary variable is built from the
    // definition and its contents move into the existing object, so pointers to that object stay
    // valid.
    Variable definition(csl_, name, initial, constant, reference, known, external);
    v->define(definition);
    return v;
  }
  Variable* v = new Variable(csl_, name, initial, constant, reference, known, external);
  v->next_ = variables_;
  variables_ = v;
  return v;
}

// ---- Variable ----

ZCsl::Variable::Variable(ZCsl* csl, const ZString& name, const ZString& initial, bool constant,
                         bool reference, bool known, bool external)
    : name_(name.subString(1, baseLength(name))),
      constant_(constant),
      known_(known && constant),
      external_(external),
      csl_(csl) {
  // For a reference, initial is not a value but the text that names the target.
  if (reference) {
    bindReference(name, initial);
    return;
  }
  int32_t dims[kMaxDimensions] = {};
  int32_t count = parseDimensions(name, name_.length(), dims);
  setDimensions(dims, count);
  // A scalar lives in value_ and leaves values_ empty, which is how element tells the two apart.
  if (count == 0) {
    value_ = initial;
    return;
  }
  try {
    values_.assign(static_cast<size_t>(count_), initial);
  } catch (const std::bad_alloc&) {
    csl_->error("invalid array index ", name);
  }
}

// Reads the sizes from position from to the end of the text; "a[3][4]" gives 3 and 4. A malformed
// group, one dimension too many and the size 0 are the same error. The product is checked at every
// dimension, before the size is narrowed to 32 bits.
int32_t ZCsl::Variable::parseDimensions(const ZString& text, int32_t from,
                                        int32_t dims[kMaxDimensions]) const {
  int32_t count = 0;
  int64_t elements = 1;
  int32_t pos = from;
  while (pos < text.length()) {
    int64_t size = count < kMaxDimensions ? readIndex(text, pos) : -1;
    if (size <= 0) csl_->error("invalid array index ", text);
    elements *= size;
    if (elements > kMaxElements) csl_->error("invalid array index ", text);
    dims[count++] = static_cast<int32_t>(size);
  }
  return count;
}

// Unused dimensions are set to 0, on which dimensionCount relies. A scalar has no sizes, so its
// count_ is the empty product 1.
void ZCsl::Variable::setDimensions(const int32_t dims[kMaxDimensions], int32_t count) {
  count_ = 1;
  for (int32_t k = 0; k < kMaxDimensions; ++k) {
    dims_[k] = k < count ? dims[k] : 0;
    if (k < count) count_ *= dims[k];
  }
  selected_ = 0;
  selectionSize_ = count_;
}

int32_t ZCsl::Variable::dimensionCount() const {
  int32_t n = 0;
  while (n < kMaxDimensions && dims_[n] != 0) ++n;
  return n;
}

// The target is looked up in the frame of the caller, where the argument was written. Its
// dimensions without an index are left open and must match those of the parameter. With m[4][3]
// and the target "m[2]", one dimension of size 3 is open and the offset is 6, so index 1 of the
// reference is element 7 of m.
void ZCsl::Variable::bindReference(const ZString& name, const ZString& target) {
  Frame* frame = csl_->callStack_;
  if (!frame || !frame->caller) csl_->error("variable or constant not found ", target);
  Variable* referenced = frame->caller->findVar(target, true);
  int32_t open = referenced->dimensionCount() - target.countOf('[');
  if (open != name.countOf('[')) csl_->error("dimensions mismatch ", target);
  int32_t dims[kMaxDimensions] = {};
  for (int32_t k = 0; k < open; ++k) dims[k] = referenced->dims_[referenced->dimensionCount() - open + k];
  setDimensions(dims, open);
  referenced_ = referenced;
  // The selection has to be copied now, as the next lookup of the target changes it.
  offset_ = referenced->selected_;
  constant_ = constant_ || referenced->constant_;
  known_ = false;
}

// Elements lie row by row. For "m[1][2]" with m[2][3], size goes from 6 to 3 and then 1, and index
// from 3 to 5. Fewer indexes select a part: "m[1]" is three elements from 3 on. The bare name
// selects everything.
void ZCsl::Variable::select(const ZString& text) {
  int32_t length = text.length();
  int32_t pos = name_.length();
  if (pos == length) {
    selected_ = 0;
    selectionSize_ = count_;
    return;
  }
  int32_t dimensions = dimensionCount();
  bool checkRange = csl_->state_ != compiling;
  int64_t index = 0;
  int64_t size = count_;
  int32_t k = 0;
  while (pos < length) {
    int64_t i = k < dimensions ? readIndex(text, pos) : -1;
    if (i < 0 || (checkRange && i >= dims_[k])) csl_->error("invalid array index ", text);
    size /= dims_[k];
    index += i * size;
    ++k;
  }
  // While compiling, indexes are not checked against the sizes, so the sum may exceed 32 bits and
  // is capped.
  selected_ = index > INT32_MAX ? INT32_MAX : static_cast<int32_t>(index);
  selectionSize_ = static_cast<int32_t>(size);
}

ZString& ZCsl::Variable::element(int32_t index) {
  if (external_) csl_->error("accessing unallocated external ", name_);
  if (index < 0 || index >= count_) csl_->error("invalid array index ", name_);
  if (referenced_) {
    int64_t at = static_cast<int64_t>(offset_) + index;
    // The target can have been resized after the reference was bound, so the range is checked
    // against its present size too.
    if (at >= referenced_->count_) csl_->error("invalid array index ", name_);
    return referenced_->element(static_cast<int32_t>(at));
  }
  return values_.empty() ? value_ : values_[static_cast<size_t>(index)];
}

// Makes the checks of element for the current selection along the whole chain of references, but
// answers false where element would raise an error.
bool ZCsl::Variable::readable() {
  for (Variable* v = this; v; v = v->referenced_) {
    if (v->external_) return false;
  }
  int64_t at = selected_;
  for (Variable* v = this; v; at += v->offset_, v = v->referenced_) {
    if (at >= v->count_) return false;
  }
  return true;
}

ZString ZCsl::Variable::get() { return element(selected_); }

// With initialising set a const can be given its value; an external variable is refused either
// way.
void ZCsl::Variable::set(const ZString& value, bool initialising) {
  if (external_) csl_->error("accessing unallocated external ", name_);
  if (constant_ && !initialising) csl_->error("attemp to change a const ", name_);
  element(selected_) = value;
}

// Hands out the stored string itself for changes in place. The reference must not be kept across a
// resize, which may move the elements.
ZString& ZCsl::Variable::modifiable() {
  if (external_) csl_->error("accessing unallocated external ", name_);
  if (constant_) csl_->error("attemp to change a const ", name_);
  return element(selected_);
}

void ZCsl::Variable::resize(const ZString& text) {
  if (external_) csl_->error("accessing unallocated external ", name_);
  // Only a reference to the whole array may resize it. One bound to a row has other dimensions
  // than its target and is refused.
  for (Variable* v = referenced_; v; v = v->referenced_) {
    if (memcmp(v->dims_, dims_, sizeof dims_) != 0) {
      csl_->error("Illegal resize on subindexed reference ", name_);
    }
  }
  int32_t dims[kMaxDimensions] = {};
  if (parseDimensions(text, name_.length(), dims) != dimensionCount()) {
    csl_->error("invalid array index ", text);
  }
  int32_t count = dimensionCount();
  if (count == 0) return;  // a scalar has nothing to resize
  Variable* root = this;
  while (root->referenced_) root = root->referenced_;
  // Every variable on the way to the root gets the new sizes, so that they go on agreeing with
  // each other.
  for (Variable* v = this; v; v = v->referenced_) v->setDimensions(dims, count);
  // The storage only grows. Going from 10 elements to 4 lowers count_ and keeps the ten strings in
  // place.
  if (static_cast<size_t>(count_) > root->values_.size()) {
    try {
      root->values_.resize(static_cast<size_t>(count_));
    } catch (const std::bad_alloc&) {
      csl_->error("invalid array index ", text);
    }
  }
}

// Name and constness are not copied, as addVar has already made sure that they agree.
void ZCsl::Variable::define(Variable& definition) {
  memcpy(dims_, definition.dims_, sizeof dims_);
  count_ = definition.count_;
  selected_ = 0;
  selectionSize_ = count_;
  values_.swap(definition.values_);
  value_.swap(definition.value_);
  known_ = definition.known_;
  external_ = definition.external_;
}

// ---- Function and Frame ----

ZCsl::Function::~Function() { Block::destroyChain(blocks_); }

ZCsl::Variable* ZCsl::Function::findVar(const ZString& text, bool fail) {
  return Block::findAlong(blocks_, module_, text, fail);
}

void ZCsl::Function::openBlock(const ZString& name) {
  Block* block = new Block(csl_, name);
  block->outer_ = blocks_;
  blocks_ = block;
}

// Deletes the variables of the block with it, so pointers to them end here. There must be an open
// block.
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
  // The old blocks go to definition by the swap and are freed with it.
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
  // Does nothing when no block or just the outermost one is left.
  if (!block || !block->outer_) return;
  blocks = block->outer_;
  delete block;
}
