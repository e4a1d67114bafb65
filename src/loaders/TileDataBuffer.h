#pragma once

#include "loaders/TileDataLoader.h"
#include "renderer/BufferEntry.h"
#include "renderer/Cache.h"

// A cached static tile record; the record itself stays a plain value.
struct TileDataCacheEntry : BufferEntry {
  TileDataStaticEntry record;
};

// The cache of static tile records, 0x4000 slots holding at most 1000. Tile records are read
// from the file on demand, so the loading and freeing of the data only ever empty it.
class TileDataBuffer {
 public:
  static constexpr uint32_t kSlots = 0x4000;
  static constexpr uint32_t kLimit = 1000;

  TileDataBuffer() {
    cache_.SetLimit(kLimit);
    cache_.SetOwns(true);
  }
  virtual ~TileDataBuffer() = default;

  // Drops every entry and leaves the slots empty.
  void Reset() { cache_.Reset(kSlots); }
  Cache<TileDataCacheEntry>& Entries() { return cache_; }

 private:
  Cache<TileDataCacheEntry> cache_;
};

extern TileDataBuffer pTileDataBuffer;
