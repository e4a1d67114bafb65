// Each writer of the world's formats against bytes written out by hand, so that the readers'
// tests, which run on the writers' files, cannot share a misreading with them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/ClilocWriter.h"
#include "datawriter/FontWriter.h"
#include "datawriter/HueWriter.h"
#include "datawriter/MapWriter.h"
#include "datawriter/MultiWriter.h"
#include "datawriter/SkillWriter.h"
#include "datawriter/SpeechWriter.h"
#include "datawriter/TileDataWriter.h"

namespace {

// Callers build the string with an explicit length, because the bytes contain zeros at which a
// plain literal would end.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The map is not square, so mixing up columns and rows gives a different block: (1, 1) is block 1
// * 3 + 1 = 4. A block takes 4 + 64 * 3 = 196 bytes.
TEST(WorldWriters, MapBlocksGoColumnByColumnWithCellsRowByRow) {
  datawriter::MapWriter map(2, 3);
  map.SetCell(1, 0, 0x1234, -2);    // block (0, 0), cell 1
  map.SetCell(8 + 2, 8 + 1, 7, 5);  // block (1, 1), cell 1 * 8 + 2
  std::vector<uint8_t> bytes = map.MapBytes();
  ASSERT_EQ(bytes.size(), 6u * 196);
  std::vector<uint8_t> expected(6 * 196, 0);
  expected[4 + 3] = 0x34;  // header, then cell 1 at 3 bytes a cell
  expected[4 + 3 + 1] = 0x12;
  expected[4 + 3 + 2] = 0xFE;
  size_t block = (1 * 3 + 1) * 196;  // the block (1, 1) of a map 3 blocks high
  expected[block + 4 + 10 * 3] = 7;
  expected[block + 4 + 10 * 3 + 2] = 5;
  EXPECT_EQ(bytes, expected);
}

// A record holds the tile, x and y within the block, the height and the hue. Both statics fall
// into block (0, 1), so block (0, 0) has the absent entry, and the two records give a length of
// 14, or 0x0E.
TEST(WorldWriters, StaticsAreSevenByteRecordsIndexedByBlock) {
  datawriter::MapWriter map(1, 2);
  map.AddStatic(3, 9, -1, 0x0CCA, 0x21);  // block (0, 1), cell (3, 1)
  map.AddStatic(0, 8, 20, 0x0002);
  datawriter::IndexWriter statics = map.Statics();
  EXPECT_EQ(statics.DataBytes(), Bytes(std::string("\xCA\x0C\x03\x01\xFF\x21\x00" "\x02\x00\x00\x00\x14\x00\x00", 14)));
  EXPECT_EQ(statics.IndexBytes(), Bytes(std::string(
      "\xFF\xFF\xFF\xFF" "\xFF\xFF\xFF\xFF" "\x00\x00\x00\x00"
      "\x00\x00\x00\x00" "\x0E\x00\x00\x00" "\x00\x00\x00\x00", 24)));
}

// A group is 4 + 32 * 37 = 1188 bytes. Tile 33 is record 1 of group 1, at 428032 + 1188 + 4 + 37 =
// 429261, and setting it makes the file two groups long.
TEST(WorldWriters, TileDataRecordSitsAfterTheLandPartInGroupsOf32) {
  TileDataStaticEntry tree;
  tree.flags = 0x00020040;
  tree.weight = 255;
  tree.layer = 3;
  tree.quantity = 9;
  tree.animation = 0x1234;
  tree.hue = 0x56;
  tree.height = 20;
  tree.name = "tree";
  datawriter::TileDataWriter writer;
  writer.SetStatic(33, tree);
  std::vector<uint8_t> bytes = writer.Bytes();
  ASSERT_EQ(bytes.size(), 428032u + 2 * 1188);
  // Group 1 starts at 428032 + 1188 with its 4-byte header; record 1 of it 37 bytes later.
  std::vector<uint8_t> record(bytes.begin() + 429261, bytes.begin() + 429261 + 37);
  EXPECT_EQ(record, Bytes(std::string("\x40\x00\x02\x00" "\xFF" "\x03" "\x00\x00\x00" "\x09" "\x34\x12" "\x00" "\x56"
                                      "\x00\x00" "\x14" "tree\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 37)));
  // Everything outside the record must be zero; the first stray byte ends the test, so a shifted
  // record does not report thousands.
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i < 429261 || i >= 429261 + 37) {
      ASSERT_EQ(bytes[i], 0) << "at " << i;
    }
  }
  writer.FullSize();
  // 428032 + 1536 * 1188, which is room for 49152 statics.
  EXPECT_EQ(writer.Bytes().size(), 2252800u);
}

// The tile and the three offsets take two bytes each and the flags four. A height of 300 shows
// that it is not cut to one byte, and -3 becomes 0xFFFD.
TEST(WorldWriters, MultiPartsAreTwelveByteRecords) {
  std::vector<uint8_t> bytes = datawriter::MultiWriter::Encode({{0x0064, -1, 2, 300, 1}, {0x0065, 0, 0, -3, 0}});
  EXPECT_EQ(bytes, Bytes(std::string("\x64\x00\xFF\xFF\x02\x00\x2C\x01\x01\x00\x00\x00"
                                     "\x65\x00\x00\x00\x00\x00\xFD\xFF\x00\x00\x00\x00", 24)));
}

// Setting one hue writes its whole block: 4 + 8 * 88 = 708 bytes. Hues count from 1, so hue 2
// starts at 4 + 88 = 92.
TEST(WorldWriters, HuesFillWholeBlocksOfEight) {
  datawriter::HueRecord red;
  red.colors[0] = 0x0400;
  red.colors[31] = 0x7C00;
  red.start = 0x0001;
  red.end = 0x7FFF;
  red.name = "red";
  datawriter::HueWriter writer;
  writer.Set(2, red);  // entry 1 of block 0
  std::vector<uint8_t> bytes = writer.Bytes();
  ASSERT_EQ(bytes.size(), 708u);
  std::vector<uint8_t> expected(708, 0);
  size_t entry = 4 + 88;
  expected[entry + 1] = 0x04;
  expected[entry + 62] = 0x00;
  expected[entry + 63] = 0x7C;
  expected[entry + 64] = 0x01;
  expected[entry + 66] = 0xFF;
  expected[entry + 67] = 0x7F;
  expected[entry + 68] = 'r';
  expected[entry + 69] = 'e';
  expected[entry + 70] = 'd';
  EXPECT_EQ(bytes, expected);
}

// Glyphs start at character code 32, which puts 65 at place 33. Each has a three-byte header even
// when empty, and the glyphs missing from the list are written as empty ones.
TEST(WorldWriters, FontsAreAHeaderByteAnd224Glyphs) {
  datawriter::Image16 a(2, 1);
  a.At(0, 0) = 0x7C00;
  a.At(1, 0) = 0x0001;
  std::vector<datawriter::Image16> glyphs(34);
  glyphs[33] = a;  // the character code 65
  datawriter::FontWriter writer;
  writer.AddFont(glyphs);
  std::vector<uint8_t> bytes = writer.Bytes();
  ASSERT_EQ(bytes.size(), 1u + 224 * 3 + 4);
  std::vector<uint8_t> expected(bytes.size(), 0);
  expected[0] = 1;
  size_t glyph = 1 + 33 * 3;
  expected[glyph] = 2;
  expected[glyph + 1] = 1;
  // The high byte of 0x7C00; its low byte before it is zero and already in place.
  expected[glyph + 4] = 0x7C;
  expected[glyph + 5] = 0x01;
  EXPECT_EQ(bytes, expected);
}

// The length counts bytes and not letters, so the single é has length 2. The comparison starts
// after the six header bytes.
TEST(WorldWriters, ClilocRecordsFollowASixByteHeader) {
  datawriter::ClilocWriter writer;
  writer.Add(500, "Hi ~1_N~");
  writer.Add(0x01020304, "é");
  std::vector<uint8_t> bytes = writer.Bytes();
  ASSERT_EQ(bytes.size(), 6u + 7 + 8 + 7 + 2);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 6, bytes.end()),
            Bytes(std::string("\xF4\x01\x00\x00" "\x00" "\x08\x00" "Hi ~1_N~"
                              "\x04\x03\x02\x01" "\x00" "\x02\x00" "\xC3\xA9", 24)));
}

// Skills count from 1, so skill 2 fills the second index entry and leaves the first absent. The
// literal is split after \x01 because the A that follows would be read as another hex digit.
TEST(WorldWriters, SkillEntriesAreAButtonByteAndATerminatedName) {
  datawriter::SkillWriter writer;
  writer.Add(2, "Anatomy", true);
  EXPECT_EQ(writer.Index().DataBytes(), Bytes(std::string("\x01" "Anatomy\0", 9)));
  EXPECT_EQ(writer.Index().IndexBytes(), Bytes(std::string(
      "\xFF\xFF\xFF\xFF" "\xFF\xFF\xFF\xFF" "\x00\x00\x00\x00"
      "\x00\x00\x00\x00" "\x09\x00\x00\x00" "\x00\x00\x00\x00", 24)));
}

// The number and the length are two bytes each, high byte first. An empty text keeps its record
// with a length of 0.
TEST(WorldWriters, SpeechIsBigEndian) {
  datawriter::SpeechWriter writer;
  writer.Add(0x0102, "bank");
  writer.Add(0x0003, "");
  EXPECT_EQ(writer.Bytes(), Bytes(std::string("\x01\x02\x00\x04" "bank" "\x00\x03\x00\x00", 12)));
}

}  // namespace
