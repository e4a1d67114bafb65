#pragma once

#include <cstdint>

// The empty root of the engine's classes.
class ZBase {
 public:
  virtual ~ZBase() = default;
};

// A growable array of untyped pointers. Subclasses decide through the hooks how an element is
// copied into another list and whether the list owns (and so deletes) its elements.
class ZPointerlist : public ZBase {
 public:
  ZPointerlist() = default;
  ZPointerlist(const ZPointerlist&) = delete;
  ZPointerlist& operator=(const ZPointerlist&) = delete;
  ~ZPointerlist() override;

  int32_t count() const { return count_; }
  int32_t capacity() const { return capacity_; }
  void* operator[](int32_t index) const;
  // Index count appends; every element from index on moves up one slot.
  void insert(int32_t index, void* element);
  // Deletes the elements through the hook and keeps the array.
  void removeAll();
  // Appends the source's elements as this list's copy hook makes them.
  void copyFrom(const ZPointerlist& source);
  // True when the two elements are equal as this list counts equality: the same pointer here.
  virtual bool compareElements(void* a, void* b) const { return a == b; }

 protected:
  virtual void* copyElement(void* element) { return element; }
  virtual void deleteElement(void* element) {}

 private:
  int32_t count_ = 0;
  int32_t capacity_ = 0;
  void** items_ = nullptr;
};
