#pragma once

#include <cstdint>
#include <vector>

#include "csl/ZCsl.h"
#include "csl/ZFreeList.h"

// A variable, constant or array (up to 16 dimensions, row-major), or a reference into one.
class ZCsl::Variable {
 public:
  static constexpr int32_t kMaxDimensions = 16;
  // The most elements one array may hold.
  static constexpr int64_t kMaxElements = 1 << 20;

  // name carries the dimensions (a[2][3]) behind its first nameLength bytes; for a reference,
  // initial names what it refers to and name carries one "[" per open dimension.
  Variable(ZCsl* csl, const ZString& name, int32_t nameLength, const ZString& initial, bool constant,
           bool reference, bool known, bool external);

  // Every call makes and drops its own; they come from the engine's free lists.
  static void* operator new(size_t size) { return ZFreeList::take(size); }
  static void operator delete(void* block, size_t size) { ZFreeList::give(block, size); }

  // Selects the element or sub-array that the indexes after the name choose.
  void select(const ZString& text);
  const ZString& get();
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
