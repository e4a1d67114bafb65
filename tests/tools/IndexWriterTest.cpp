/*
 * Checks the index writer's bytes in memory and on disk: data lies in the order it was added,
 * while the 12-byte records of offset, length and extra lie in order of entry number.
 */
#include "datawriter/IndexWriter.h"

#include <gtest/gtest.h>

#include "support/ScratchDir.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST(IndexWriter, WritesDataAndRecordsAsTheGameLaysThemOut) {
  datawriter::IndexWriter writer;
  // The higher entry goes first, so offsets and entry numbers run in different orders.
  writer.Add(2, Bytes("abc"), 7);
  writer.Add(0, Bytes("de"));
  writer.SetCount(4);

  EXPECT_EQ(writer.DataBytes(), Bytes("abcde"));
  // Entry 0 at offset 3, entry 1 absent, entry 2 at 0 with extra 7, entry 3 absent.
  EXPECT_EQ(writer.IndexBytes(), Bytes(std::string(
      "\x03\x00\x00\x00" "\x02\x00\x00\x00" "\x00\x00\x00\x00"
      "\xFF\xFF\xFF\xFF" "\xFF\xFF\xFF\xFF" "\x00\x00\x00\x00"
      "\x00\x00\x00\x00" "\x03\x00\x00\x00" "\x07\x00\x00\x00"
      "\xFF\xFF\xFF\xFF" "\xFF\xFF\xFF\xFF" "\x00\x00\x00\x00", 48)));

  testsupport::ScratchDir dir;
  ASSERT_TRUE(writer.Write(dir.File("x.mul"), dir.File("x.idx")));
  EXPECT_EQ(dir.Read("x.mul"), "abcde");
  EXPECT_EQ(dir.Read("x.idx").size(), 48u);
}

// The offset points far past the empty data and is still written unchanged; -5 becomes 0xFFFFFFFB.
TEST(IndexWriter, SetEntryKeepsAnyValueForDamagedFiles) {
  datawriter::IndexWriter writer;
  writer.SetEntry(0, IndexEntry{0x7FFFFFF0, 100, -5});
  EXPECT_EQ(writer.IndexBytes(), Bytes(std::string("\xF0\xFF\xFF\x7F" "\x64\x00\x00\x00" "\xFB\xFF\xFF\xFF", 12)));
}

}  // namespace
