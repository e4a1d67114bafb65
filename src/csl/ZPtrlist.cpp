/*
 * Keeps untyped pointers in one array that grows by doubling, while virtual hooks decide how
 * elements are copied and deleted. Removal and copying go through those hooks, so the same code
 * serves owning and non-owning lists.
 */
#include "csl/ZPtrlist.h"

#include <climits>
#include <cstring>

#include "csl/ZException.h"

ZPointerlist::~ZPointerlist() {
  // A subclass that owns its elements empties the list in its own destructor: here the hook
  // would no longer reach the subclass.
  removeAll();
  delete[] items_;
}

void* ZPointerlist::operator[](int32_t index) const {
  if (index < 0 || index >= count_) ZTHROW("Invalid index");
  return items_[index];
}

void ZPointerlist::insert(int32_t index, void* element) {
  if (index < 0 || index > count_) ZTHROW("Invalid index");
  if (count_ == capacity_) {
    // Doubling a larger capacity would overflow int32_t; otherwise the array grows 10, 20, 40.
    if (capacity_ > INT32_MAX / 2) ZTHROW("Invalid index");
    int32_t capacity = capacity_ == 0 ? 10 : capacity_ * 2;
    void** items = new void*[static_cast<size_t>(capacity)];
    // Copying in two parts leaves slot index free, so no second move is needed.
    if (index > 0) memcpy(items, items_, sizeof(void*) * static_cast<size_t>(index));
    if (count_ > index) {
      memcpy(items + index + 1, items_ + index, sizeof(void*) * static_cast<size_t>(count_ - index));
    }
    delete[] items_;
    items_ = items;
    capacity_ = capacity;
  } else if (count_ > index) {
    // Source and target overlap here, which memcpy does not allow.
    memmove(items_ + index + 1, items_ + index, sizeof(void*) * static_cast<size_t>(count_ - index));
  }
  items_[index] = element;
  ++count_;
}

void ZPointerlist::removeAll() {
  for (int32_t i = 0; i < count_; ++i) deleteElement(items_[i]);
  count_ = 0;
}

void ZPointerlist::copyFrom(const ZPointerlist& source) {
  for (int32_t i = 0; i < source.count_; ++i) insert(count_, copyElement(source.items_[i]));
}
