/*
 * Tests the reader of index files, whose records are 12 bytes: offset, length and extra as
 * little-endian 32-bit numbers, found by multiplying the id.
 */
#include "loaders/IndexFile.h"

#include <gtest/gtest.h>

#include "support/ScratchDir.h"

namespace {

using testsupport::ScratchDir;

TEST(IndexFile, ReadsRecordsByIdAndIgnoresTrailingBytes) {
  ScratchDir dir;
  // Two records written by hand, then five stray bytes.
  const std::string bytes(
      "\x10\x00\x00\x00" "\x20\x00\x00\x00" "\x01\x00\x00\x00"
      "\xFF\xFF\xFF\xFF" "\xFF\xFF\xFF\xFF" "\x0A\x00\x14\x00"
      "\x01\x02\x03\x04\x05", 29);
  // The explicit length 29 keeps the zero bytes in the string. 29 / 12 leaves two whole records,
  // hence the count of 2.
  dir.Write("artidx.mul", bytes);

  cIndexFile index;
  ASSERT_TRUE(index.Open(dir.File("artidx.mul")));
  EXPECT_EQ(index.Count(), 2);

  IndexEntry entry;
  ASSERT_TRUE(index.Read(0, entry));
  EXPECT_EQ(entry.offset, 16);
  EXPECT_EQ(entry.length, 32);
  EXPECT_EQ(entry.extra, 1);
  EXPECT_FALSE(entry.IsAbsent());

  ASSERT_TRUE(index.Read(1, entry));
  EXPECT_TRUE(entry.IsAbsent());
  EXPECT_EQ(entry.extra, 0x0014000A);

  // Ids just past the end, below zero and far outside; 12 * 2^30 would not fit into 32 bits.
  for (int32_t outside : {2, -1, 1 << 30}) {
    EXPECT_FALSE(index.Read(outside, entry)) << outside;
    EXPECT_TRUE(entry.IsAbsent());
  }
}

TEST(IndexFile, MissingFileDoesNotOpen) {
  ScratchDir dir;
  cIndexFile index;
  EXPECT_FALSE(index.Open(dir.File("nothing.idx")));
  EXPECT_EQ(index.Count(), 0);
  IndexEntry entry;
  // Reading from an index that never opened returns false, so callers need no check of their own.
  EXPECT_FALSE(index.Read(0, entry));
}

}  // namespace
