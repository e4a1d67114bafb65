#include "csl/ZFreeList.h"

#include <cstdint>
#include <new>

namespace ZFreeList {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kEnabled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kEnabled = false;
#else
constexpr bool kEnabled = true;
#endif
#else
constexpr bool kEnabled = true;
#endif

// Sizes are kept in steps of 16 bytes up to kLargest; each list holds at most kLimit blocks.
constexpr size_t kStep = 16;
constexpr size_t kLargest = 256;
constexpr size_t kLists = kLargest / kStep;
constexpr int32_t kLimit = 4096;

struct FreeBlock {
  FreeBlock* next;
};

struct List {
  FreeBlock* head;
  int32_t count;
};

// Trivially destructible, so that it can still be read while the thread ends.
struct Lists {
  List bySize[kLists];
  bool armed;   // the drain below is registered for this thread
  bool closed;  // the thread is ending: blocks go back to the heap
};

thread_local Lists lists = {};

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

// The list for blocks of size bytes, or null when that size is not kept.
List* listFor(size_t size) {
  if (!kEnabled || size == 0 || size > kLargest) return nullptr;
  return &lists.bySize[(size - 1) / kStep];
}

}  // namespace

void* take(size_t size) {
  List* list = listFor(size);
  if (list && list->head) {
    FreeBlock* block = list->head;
    list->head = block->next;
    --list->count;
    return block;
  }
  // A kept block may serve any size of its step, so every block is made as large as its step.
  return ::operator new(list ? (size + kStep - 1) / kStep * kStep : size);
}

void give(void* block, size_t size) {
  List* list = listFor(size);
  if (!list || lists.closed || list->count >= kLimit) {
    ::operator delete(block);
    return;
  }
  if (!lists.armed) {
    lists.armed = true;
    static_cast<void>(&drain);
  }
  FreeBlock* freed = static_cast<FreeBlock*>(block);
  freed->next = list->head;
  list->head = freed;
  ++list->count;
}

}  // namespace ZFreeList
