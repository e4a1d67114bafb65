#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// Blocks that the engine makes and drops at a high rate (the records of short texts, the
// variables and scopes of every call) are kept per thread, by size, for reuse instead of going
// back to the heap each time. Under the address sanitizer every block goes back, so that it
// sees every use after free.
namespace ZFreeList {

namespace detail {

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
constexpr int32_t kLimit = 4096;

struct FreeBlock {
  FreeBlock* next;
};

struct List {
  FreeBlock* head;
  int32_t count;
};

// Trivially destructible and constant-initialised, so that it is reached without a guard and
// can still be read while the thread ends.
struct Lists {
  List bySize[kLargest / kStep];
  bool armed;   // the drain that empties the lists is registered for this thread
  bool closed;  // the thread is ending: blocks go back to the heap
};

inline thread_local Lists lists = {};

// The list for blocks of size bytes, or null when that size is not kept.
inline List* listFor(size_t size) {
  if (!kEnabled || size == 0 || size > kLargest) return nullptr;
  return &lists.bySize[(size - 1) / kStep];
}

void* allocate(size_t size);
void arm();

}  // namespace detail

// A block of size bytes; a freed one of that size when there is one.
inline void* take(size_t size) {
  detail::List* list = detail::listFor(size);
  if (list && list->head) {
    detail::FreeBlock* block = list->head;
    list->head = block->next;
    --list->count;
    return block;
  }
  return detail::allocate(size);
}

// Gives back a block that take(size) returned.
inline void give(void* block, size_t size) {
  detail::List* list = detail::listFor(size);
  if (!list || detail::lists.closed || list->count >= detail::kLimit) {
    ::operator delete(block);
    return;
  }
  if (!detail::lists.armed) detail::arm();
  detail::FreeBlock* freed = static_cast<detail::FreeBlock*>(block);
  freed->next = list->head;
  list->head = freed;
  ++list->count;
}

}  // namespace ZFreeList
