#include "renderer/Cache.h"

#include <gtest/gtest.h>

#include "renderer/BufferEntry.h"
#include "renderer/TextureRef.h"

namespace {

// Counts the entries alive, so a test sees exactly which ones a cache has deleted.
struct Counted : BufferEntry {
  explicit Counted(int* alive) : alive(alive) { ++*alive; }
  ~Counted() override { --*alive; }
  int* alive;
};

TEST(Cache, EvictsOldestFirstAndHoldsAtMostLimitPlusOne) {
  int alive = 0;
  Cache<Counted> cache;
  cache.SetLimit(3);
  cache.SetOwns(true);
  cache.Reset(16);
  for (uint32_t id = 0; id < 4; ++id) ASSERT_TRUE(cache.Add(id, new Counted(&alive)));
  EXPECT_EQ(alive, 4);  // limit + 1 right after the fourth addition
  EXPECT_EQ(cache.Held(), 4u);

  ASSERT_TRUE(cache.Add(9, new Counted(&alive)));  // the fifth evicts only the first
  EXPECT_EQ(alive, 4);
  EXPECT_EQ(cache.Get(0), nullptr);
  EXPECT_NE(cache.Get(1), nullptr);
  EXPECT_NE(cache.Get(9), nullptr);

  ASSERT_TRUE(cache.Add(0, new Counted(&alive)));  // an evicted id comes back as a new entry
  EXPECT_EQ(cache.Get(1), nullptr);
  EXPECT_NE(cache.Get(0), nullptr);
  EXPECT_EQ(alive, 4);
}

TEST(Cache, IdsBeyondTheSlotsAreNotStoredAndStayTheCallers) {
  int alive = 0;
  Cache<Counted> cache;
  cache.SetOwns(true);
  cache.Reset(4);
  Counted* entry = new Counted(&alive);
  EXPECT_FALSE(cache.Add(4, entry));
  EXPECT_EQ(cache.Get(4), nullptr);
  EXPECT_EQ(cache.Held(), 0u);
  EXPECT_EQ(alive, 1);
  entry->Release();
  EXPECT_EQ(alive, 0);
}

TEST(Cache, ResetAndDestructionReleaseOwnedEntriesOnly) {
  int alive = 0;
  {
    Cache<Counted> owning;
    owning.SetOwns(true);
    owning.Reset(8);
    owning.Add(1, new Counted(&alive));
    owning.Add(2, new Counted(&alive));
    owning.Reset(8);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(owning.Held(), 0u);
    owning.Add(3, new Counted(&alive));
  }
  EXPECT_EQ(alive, 0);

  Counted kept(&alive);
  {
    Cache<Counted> borrowing;
    borrowing.Reset(2);
    borrowing.Add(0, &kept);
  }
  EXPECT_EQ(alive, 1);
}

TEST(Cache, ResetForgetsTheEvictionOrder) {
  // Ids added before a reset must not evict what is added after it.
  int alive = 0;
  Cache<Counted> cache;
  cache.SetLimit(1);
  cache.SetOwns(true);
  cache.Reset(8);
  cache.Add(5, new Counted(&alive));
  cache.Add(6, new Counted(&alive));
  cache.Reset(8);
  cache.Add(5, new Counted(&alive));
  cache.Add(6, new Counted(&alive));
  EXPECT_NE(cache.Get(5), nullptr);
  EXPECT_NE(cache.Get(6), nullptr);
}

TEST(Cache, FillingAFilledSlotIsAnInternalError) {
  int alive = 0;
  Cache<Counted> cache;
  cache.SetOwns(true);
  cache.Reset(2);
  cache.Add(0, new Counted(&alive));
  Counted* second = new Counted(&alive);
  EXPECT_THROW(cache.Add(0, second), cAssertException);
  second->Release();
}

TEST(Cache, AHeldReferenceOutlivesEviction) {
  Cache<Texture> cache;
  cache.SetLimit(0);
  cache.SetOwns(true);
  cache.Reset(4);
  Texture* first = new Texture;
  cache.Add(0, first);
  TextureRef kept(cache.Get(0));
  EXPECT_EQ(first->References(), 2);
  cache.Add(1, new Texture);  // evicts the first
  EXPECT_EQ(cache.Get(0), nullptr);
  EXPECT_EQ(kept.Get(), first);
  EXPECT_EQ(first->References(), 1);
  first->SetImageSize(3, 4);  // still a live object (ASan would see a freed one)
  EXPECT_EQ(kept->GetImageWidth(), 3);
}

}  // namespace
