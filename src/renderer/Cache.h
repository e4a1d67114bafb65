#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "Exceptions.h"

// A fixed array of slots indexed by id, with first-in first-out eviction: before an entry is
// added, the oldest entries go while more than `limit` are held, so right after an addition
// at most limit + 1 are. How often an entry is used does not matter. An owning cache holds one
// reference to each entry (T derives from BufferEntry) and releases it on eviction, Reset and
// destruction; whoever still holds a reference of their own keeps the entry alive.
template <class T>
class Cache {
 public:
  Cache() = default;
  ~Cache() { Reset(0); }
  Cache(const Cache&) = delete;
  Cache& operator=(const Cache&) = delete;

  void SetLimit(uint32_t limit) { limit_ = limit; }
  void SetOwns(bool owns) { owns_ = owns; }

  // Stores the entry in slot id. An id at or beyond the slots is not stored and false tells
  // the caller that the entry is still its own. A slot is filled only once between evictions.
  bool Add(uint32_t id, T* entry) {
    if (id >= slots_.size()) return false;
    QUARN_ASSERT(!slots_[id]);
    while (order_.size() > limit_) {
      Drop(order_.front());
      order_.pop_front();
    }
    slots_[id] = entry;
    order_.push_back(id);
    return true;
  }

  // The entry in slot id, or null for an empty slot or an id beyond them.
  T* Get(uint32_t id) const { return id < slots_.size() ? slots_[id] : nullptr; }

  // Releases the owned entries and leaves `count` empty slots and an empty eviction list.
  void Reset(uint32_t count) {
    for (uint32_t id = 0; id < slots_.size(); ++id) Drop(id);
    order_.clear();
    slots_.assign(count, nullptr);
  }

  uint32_t Count() const { return static_cast<uint32_t>(slots_.size()); }
  uint32_t Limit() const { return limit_; }
  size_t Held() const { return order_.size(); }

 private:
  void Drop(uint32_t id) {
    if (owns_ && slots_[id]) slots_[id]->Release();
    slots_[id] = nullptr;
  }

  std::deque<uint32_t> order_;  // oldest first
  std::vector<T*> slots_;
  uint32_t limit_ = 1;
  bool owns_ = false;
};
