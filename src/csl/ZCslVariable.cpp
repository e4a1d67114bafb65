/*
 * Keeps the shape, values and current selection of a variable, and carries access to the storage
 * behind it. A caller first picks an element or sub-array with select(), which leaves a flat
 * row-major index in selected_; set() and modifiable() then work on that element. A reference owns
 * no elements: checkedElement() adds its offset and passes the index on, link by link, to the
 * variable that holds the storage.
 */
#include "csl/ZCslVariable.h"

#include <cstring>
#include <new>
#include <utility>

#include "csl/ZCslFrame.h"
#include "csl/ZCslFunction.h"
#include "csl/ZReference.h"

ZCsl::Variable::Variable(ZCsl* csl, const ZString& name, int32_t nameLength, const ZValue& initial,
                         bool constant, bool reference, bool known, bool external)
    : name_(nameLength == name.length() ? name : name.subString(1, nameLength)),
      constant_(constant),
      known_(known && constant),
      external_(external),
      csl_(csl) {
  if (reference) {
    bindReference(name, initial.text());
    return;
  }
  if (nameLength == name.length()) {  // a scalar: the members' first values are its dimensions
    value_ = initial;
    return;
  }
  int32_t dims[kMaxDimensions] = {};
  int32_t count = parseDimensions(name, name_.length(), dims);
  setDimensions(dims, count);
  if (count == 0) {
    value_ = initial;
    return;
  }
  // One step is charged per 1024 elements, before the memory is taken: 4096 elements cost 4, fewer
  // than 1024 cost none.
  csl_->chargeSteps(count_ >> 10);
  try {
    values_.assign(static_cast<size_t>(count_), initial);
  } catch (const std::bad_alloc&) {
    csl_->error("invalid array index ", name);
  }
}

int32_t ZCsl::Variable::parseDimensions(const ZString& text, int32_t from,
                                        int32_t dims[kMaxDimensions]) const {
  int32_t count = 0;
  int64_t elements = 1;
  int32_t pos = from;
  while (pos < text.length()) {
    // A seventeenth group yields -1 unread, so it fails the same test as a size of 0 and never
    // reaches dims.
    int64_t size = count < kMaxDimensions ? ZReference::readIndex(text, pos) : -1;
    if (size <= 0) csl_->error("invalid array index ", text);
    elements *= size;
    // Testing after each factor keeps the product within count_: [1024][1024] gives 1048576 and
    // just passes.
    if (elements > kMaxElements) csl_->error("invalid array index ", text);
    dims[count++] = static_cast<int32_t>(size);
  }
  return count;
}

void ZCsl::Variable::setDimensions(const int32_t dims[kMaxDimensions], int32_t count) {
  // Starting at 1 gives a scalar, with no dimensions, its one element.
  count_ = 1;
  for (int32_t k = 0; k < count; ++k) {
    dims_[k] = dims[k];
    count_ *= dims[k];
  }
  dimensionCount_ = count;
  selected_ = 0;
  selectionSize_ = count_;
}

bool ZCsl::Variable::sameDimensions(const Variable& other) const {
  if (dimensionCount_ != other.dimensionCount_) return false;
  for (int32_t k = 0; k < dimensionCount_; ++k) {
    if (dims_[k] != other.dims_[k]) return false;
  }
  return true;
}

void ZCsl::Variable::bindReference(const ZString& name, const ZString& target) {
  Frame* frame = csl_->callStack_;
  if (!frame || !frame->caller) csl_->error("variable or constant not found ", target);
  Variable* referenced = frame->caller->findVar(target, true);
  // A target m[1] into m[2][3] leaves one dimension open, so the name must carry one "[". The
  // reference gets dims {3}; with 3 as the selected index, its element 2 is element 5 of m.
  int32_t open = referenced->dimensionCount() - target.countOf('[');
  if (open != name.countOf('[')) csl_->error("dimensions mismatch ", target);
  int32_t dims[kMaxDimensions] = {};
  for (int32_t k = 0; k < open; ++k) dims[k] = referenced->dims_[referenced->dimensionCount() - open + k];
  setDimensions(dims, open);
  referenced_ = referenced;
  offset_ = referenced->selected_;
  // A reference to a constant becomes constant itself, so set() and modifiable() need not follow
  // the chain to find out.
  constant_ = constant_ || referenced->constant_;
  known_ = false;
}

void ZCsl::Variable::select(const ZString& text) {
  int32_t length = text.length();
  int32_t pos = name_.length();
  if (pos == length) {
    selected_ = 0;
    selectionSize_ = count_;
    return;
  }
  int32_t dimensions = dimensionCount_;
  // While compiling, an index beyond its dimension is let through; negative ones and surplus
  // groups are still refused.
  bool checkRange = csl_->state_ != compiling;
  int64_t index = 0;
  int64_t size = count_;
  int32_t k = 0;
  while (pos < length) {
    int64_t i = k < dimensions ? ZReference::readIndex(text, pos) : -1;
    if (i < 0 || (checkRange && i >= dims_[k])) csl_->error("invalid array index ", text);
    // For a[2][3], the text a[1][2] takes size from 6 to 3 and adds 3, then to 1 and adds 2: index
    // 5.
    size /= dims_[k];
    index += i * size;
    ++k;
  }
  // Unchecked indexes can exceed 32 bits. Clamping keeps the result above every possible count_,
  // where a cast could wrap into range.
  selected_ = index > INT32_MAX ? INT32_MAX : static_cast<int32_t>(index);
  selectionSize_ = static_cast<int32_t>(size);
}

ZValue& ZCsl::Variable::checkedElement(int32_t index) {
  if (external_) csl_->error("accessing unallocated external ", name_);
  if (index < 0 || index >= count_) csl_->error("invalid array index ", name_);
  if (referenced_) {
    int64_t at = static_cast<int64_t>(offset_) + index;
    // The referenced array may have shrunk since the binding, so its present count decides.
    if (at >= referenced_->count_) csl_->error("invalid array index ", name_);
    return referenced_->element(static_cast<int32_t>(at));
  }
  return values_.empty() ? value_ : values_[static_cast<size_t>(index)];
}

bool ZCsl::Variable::readable() {
  for (Variable* v = this; v; v = v->referenced_) {
    if (v->external_) return false;
  }
  // Follows the index through each offset as checkedElement() does, but answers false instead of
  // raising.
  int64_t at = selected_;
  for (Variable* v = this; v; at += v->offset_, v = v->referenced_) {
    if (at >= v->count_) return false;
  }
  return true;
}

void ZCsl::Variable::set(const ZValue& value, bool initialising) {
  if (external_) csl_->error("accessing unallocated external ", name_);
  if (constant_ && !initialising) csl_->error("attemp to change a const ", name_);
  element(selected_) = value;
}

ZValue& ZCsl::Variable::modifiable() {
  if (external_) csl_->error("accessing unallocated external ", name_);
  if (constant_) csl_->error("attemp to change a const ", name_);
  return element(selected_);
}

void ZCsl::Variable::resize(const ZString& text) {
  if (external_) csl_->error("accessing unallocated external ", name_);
  for (Variable* v = referenced_; v; v = v->referenced_) {
    // A reference bound to m[1] of m[2][3] has dims {3}, which differ from m's, so it cannot
    // resize m.
    if (!v->sameDimensions(*this)) {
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
  int32_t old = count_;
  // The whole chain takes the new shape together. Elements keep their flat index: from [2][3] to
  // [2][4], index 3 changes from [1][0] to [0][3].
  for (Variable* v = this; v; v = v->referenced_) v->setDimensions(dims, count);
  // The storage may still hold elements from before an earlier shrinking: past the old count
  // every element is new, and empty.
  std::vector<ZValue>& storage = root->values_;
  // After sizes 10, 4 and then 8, the storage still holds 10 elements, and indexes 4 to 7 are
  // cleared here.
  for (size_t i = static_cast<size_t>(old); i < storage.size() && i < static_cast<size_t>(count_); ++i) {
    storage[i] = ZValue();
  }
  if (static_cast<size_t>(count_) > storage.size()) {
    csl_->chargeSteps((static_cast<int64_t>(count_) - static_cast<int64_t>(storage.size())) >> 10);
    try {
      storage.resize(static_cast<size_t>(count_));
    } catch (const std::bad_alloc&) {
      csl_->error("invalid array index ", text);
    }
  }
}

// Fills this record in place, so references already bound to it still point to the right object.
// Swapping hands the values over without copying them.
void ZCsl::Variable::define(Variable& definition) {
  memcpy(dims_, definition.dims_, sizeof(int32_t) * static_cast<size_t>(definition.dimensionCount_));
  dimensionCount_ = definition.dimensionCount_;
  count_ = definition.count_;
  selected_ = 0;
  selectionSize_ = count_;
  values_.swap(definition.values_);
  std::swap(value_, definition.value_);
  known_ = definition.known_;
  external_ = definition.external_;
}
