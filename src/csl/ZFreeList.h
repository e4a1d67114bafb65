#pragma once

#include <cstddef>

// Blocks that the engine makes and drops at a high rate (the records of short texts, the
// variables and scopes of every call) are kept per thread, by size, for reuse instead of going
// back to the heap each time. Under the address sanitizer every block goes back, so that it
// sees every use after free.
namespace ZFreeList {

// A block of size bytes; a freed one of that size when there is one.
void* take(size_t size);
// Gives back a block that take(size) returned.
void give(void* block, size_t size);

}  // namespace ZFreeList
