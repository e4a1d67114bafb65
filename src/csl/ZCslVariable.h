#pragma once

#include <cstdint>
#include <vector>

#include "csl/ZCsl.h"
#include "csl/ZFreeList.h"
#include "csl/ZValue.h"

// A variable, constant or array (up to 16 dimensions, row-major), or a reference into one.
class ZCsl::Variable {
 public:
  static constexpr int32_t kMaxDimensions = 16;
  // The most elements one array may hold.
  static constexpr int64_t kMaxElements = 1 << 20;

  // name carries the dimensions (a[2][3]) behind its first nameLength bytes; for a reference,
  // initial names what it refers to and name carries one "[" per open dimension.
  Variable(ZCsl* csl, const ZString& name, int32_t nameLength, const ZValue& initial, bool constant,
           bool reference, bool known, bool external);
  // A scalar that is no reference: a parameter passed by value, or a plain local.
  Variable(ZCsl* csl, const ZString& name, ZValue&& value, bool constant)
      : name_(name), constant_(constant), known_(false), external_(false), value_(std::move(value)), csl_(csl) {}

  // Every call makes and drops its own; they come from the engine's free lists.
  static void* operator new(size_t size) { return ZFreeList::take(size); }
  static void operator delete(void* block, size_t size) { ZFreeList::give(block, size); }
  // Variables of a call frame are made in the frame's own storage.
  static void* operator new(size_t, void* place) { return place; }
  static void operator delete(void*, void*) {}

  // Selects the element or sub-array that the indexes after the name choose.
  void select(const ZString& text);
  // The same for indexes already read: false when one is outside its dimension or there are
  // more than dimensions, which select() then reports with the text.
  bool select(const int64_t* indexes, int32_t count) {
    if (count > dimensionCount_) return false;
    int64_t index = 0;
    int64_t size = count_;
    for (int32_t k = 0; k < count; ++k) {
      if (indexes[k] >= dims_[k]) return false;
      size /= dims_[k];
      index += indexes[k] * size;
    }
    selected_ = static_cast<int32_t>(index);
    selectionSize_ = static_cast<int32_t>(size);
    return true;
  }
  void selectAll() {
    selected_ = 0;
    selectionSize_ = count_;
  }

  const ZValue& get() { return element(selected_); }
  void set(const ZValue& value, bool initialising);
  // The selected element, for an instruction that changes it in place.
  ZValue& modifiable();
  void resize(const ZString& text);
  // True when the selected element exists and may be read.
  bool readable();
  // Takes over a later definition of an external declaration.
  void define(Variable& definition);

  int32_t elementCount() const { return count_; }
  int32_t dimensionCount() const { return dimensionCount_; }
  ZValue& element(int32_t index) {
    // The common case, a plain variable, needs no call.
    if (!external_ && !referenced_ && index >= 0 && index < count_) {
      return values_.empty() ? value_ : values_[static_cast<size_t>(index)];
    }
    return checkedElement(index);
  }

  ZString name_;
  int32_t selected_ = 0;
  int32_t selectionSize_ = 1;
  int32_t dimensionCount_ = 0;
  int32_t dims_[kMaxDimensions];  // the sizes of the first dimensionCount_ dimensions
  bool constant_;
  bool known_;
  bool external_;
  Variable* next_ = nullptr;
  int32_t count_ = 1;  // the product of the dimensions
  ZValue value_;  // the storage of a scalar
  std::vector<ZValue> values_;  // the storage of an array
  Variable* referenced_ = nullptr;
  int32_t offset_ = 0;  // the first element of the referenced storage
  ZCsl* csl_;
  int32_t slot_ = -1;  // declared in a function being compiled: its slot in the function's frames

 private:
  ZValue& checkedElement(int32_t index);
  // Reads the groups "[" digits "]" from position from; each size must be above 0.
  int32_t parseDimensions(const ZString& text, int32_t from, int32_t dims[kMaxDimensions]) const;
  void setDimensions(const int32_t dims[kMaxDimensions], int32_t count);
  bool sameDimensions(const Variable& other) const;
  void bindReference(const ZString& name, const ZString& target);
};
