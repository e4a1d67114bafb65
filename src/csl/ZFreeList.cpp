#include "csl/ZFreeList.h"

#include <new>

namespace ZFreeList {
namespace detail {

namespace {

// Gives the kept blocks back when the thread ends; blocks freed after that (by static values
// at exit) go straight to the heap.
struct Drain {
  ~Drain() {
    lists.closed = true;
    for (List& list : lists.bySize) {
      while (FreeBlock* block = list.head) {
        list.head = block->next;
        ::operator delete(block);
      }
      list.count = 0;
    }
  }
};

thread_local Drain drain;

}  // namespace

void* allocate(size_t size) {
  // A kept block may serve any size of its step, so every such block is made as large as its step.
  return ::operator new(listFor(size) ? (size + kStep - 1) / kStep * kStep : size);
}

void arm() {
  lists.armed = true;
  static_cast<void>(&drain);
}

}  // namespace detail
}  // namespace ZFreeList
