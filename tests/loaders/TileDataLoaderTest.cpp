/*
 * Writes tiledata files, through TileDataWriter or byte by byte, and reads static records back by
 * id with cTileDataLoader. Init has to open a file before LoadStaticTileData can fill an entry;
 * without a record to give, that call returns false. The last test covers TileDataBuffer, which
 * owns a cache of entries.
 */
#include "loaders/TileDataLoader.h"

#include <gtest/gtest.h>

#include "Exceptions.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/TileDataWriter.h"
#include "support/ScratchDir.h"

namespace {

// The fields follow from the id, so a record read from the wrong place shows up: id 0xBFFF gives
// weight 0xFF, layer 0xBF, animation 0xC000 and height 51.
TileDataStaticEntry Entry(uint32_t id) {
  TileDataStaticEntry entry;
  entry.flags = 0x80000000u | id;
  entry.weight = uint8_t(id);
  entry.layer = uint8_t(id >> 8);
  entry.quantity = 7;
  entry.animation = uint16_t(id + 1);
  entry.hue = 2;
  entry.height = uint8_t(id % 100);
  entry.name = "tile " + std::to_string(id) + " with a long name";  // cut at 20 characters
  return entry;
}

// Ids 31 and 32 lie on either side of a group boundary, and 0xBFFF is the last id before 0xC000,
// which is refused.
TEST(TileDataLoader, RecordsAtTheGroupBoundariesAndTheLastIdReadBack) {
  testsupport::ScratchDir dir;
  datawriter::TileDataWriter writer;
  for (uint32_t id : {0u, 31u, 32u, 33u, 0xBFFFu}) writer.SetStatic(id, Entry(id));
  ASSERT_TRUE(writer.Write(dir.File("tiledata.mul")));
  cTileDataLoader loader;
  loader.Init(dir.File("tiledata.mul"));
  for (uint32_t id : {0u, 31u, 32u, 33u, 0xBFFFu}) {
    TileDataStaticEntry read;
    ASSERT_TRUE(loader.LoadStaticTileData(id, &read)) << id;
    TileDataStaticEntry expected = Entry(id);
    EXPECT_EQ(read.flags, expected.flags) << id;
    EXPECT_EQ(read.weight, expected.weight) << id;
    EXPECT_EQ(read.layer, expected.layer) << id;
    EXPECT_EQ(read.quantity, 7) << id;
    EXPECT_EQ(read.animation, expected.animation) << id;
    EXPECT_EQ(read.hue, 2) << id;
    EXPECT_EQ(read.height, expected.height) << id;
    EXPECT_EQ(read.name, expected.name.substr(0, 20)) << id;
  }
  TileDataStaticEntry untouched;
  untouched.height = 99;
  // A refused id must leave the caller's entry as it was, so the 99 set above has to survive.
  EXPECT_FALSE(loader.LoadStaticTileData(0xC000, &untouched));
  EXPECT_EQ(untouched.height, 99);
  EXPECT_FALSE(loader.LoadStaticTileData(0, nullptr));
  loader.DeInit();
  EXPECT_FALSE(loader.LoadStaticTileData(0, &untouched));
}

// Records are 37 bytes long in groups of 32, each group led by 4 bytes. Id 33 is thus at 428036 +
// 32 * 37 + 4 + 37 = 429261, and the last record ends at 2252800.
TEST(TileDataLoader, RecordPositionsFollowTheGroupRule) {
  EXPECT_EQ(cTileDataLoader::StaticRecordOffset(0), 428036u);
  EXPECT_EQ(cTileDataLoader::StaticRecordOffset(33), 429261u);
  EXPECT_EQ(cTileDataLoader::StaticRecordOffset(0xBFFF) + 37, 2252800u);
}

TEST(TileDataLoader, AHandWrittenRecordAtId33) {
  testsupport::ScratchDir dir;
  std::vector<uint8_t> bytes(429261 + 37, 0);
  // Flags start at byte 0, low byte first, then weight at 4, layer at 5, quantity at 9, animation
  // at 10, hue at 13, height at 16 and the name from 17 to 36, padded with zeros. Laying the bytes
  // out by hand catches a mistake that the writer and the loader share, which a round trip would
  // hide.
  const uint8_t record[37] = {0x10, 0x00, 0x00, 0x40, 12, 21, 0, 0, 0, 3, 0xCD, 0xAB, 0, 9, 0, 0, 18, 'w', 'a', 'l', 'l'};
  std::copy(record, record + 37, bytes.begin() + 429261);
  ASSERT_TRUE(datawriter::WriteFile(dir.File("tiledata.mul"), bytes));
  cTileDataLoader loader;
  loader.Init(dir.File("tiledata.mul"));
  TileDataStaticEntry read;
  ASSERT_TRUE(loader.LoadStaticTileData(33, &read));
  EXPECT_EQ(read.flags, 0x40000010u);
  EXPECT_EQ(read.weight, 12);
  EXPECT_EQ(read.layer, 21);
  EXPECT_EQ(read.quantity, 3);
  EXPECT_EQ(read.animation, 0xABCD);
  EXPECT_EQ(read.hue, 9);
  EXPECT_EQ(read.height, 18);
  EXPECT_EQ(read.name, "wall");
}

// Every static of every block build asks: a short file is logged once, and again once reopened.
TEST(TileDataLoader, IdsPastTheFileAreFalseWithOneLogLinePerOpening) {
  testsupport::ScratchDir dir;
  datawriter::TileDataWriter writer;
  writer.SetStatic(40, Entry(40));
  std::vector<uint8_t> bytes = writer.Bytes();
  // The record of 39 ends where that of 40 begins, so 39 is still whole and the limit is tested to
  // the byte.
  bytes.resize(cTileDataLoader::StaticRecordOffset(40) + 36);  // the record lacks its last byte
  ASSERT_TRUE(datawriter::WriteFile(dir.File("tiledata.mul"), bytes));
  cTileDataLoader loader;
  loader.Init(dir.File("tiledata.mul"));
  TileDataStaticEntry read;
  EXPECT_TRUE(loader.LoadStaticTileData(39, &read));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(loader.LoadStaticTileData(40, &read));
  EXPECT_FALSE(loader.LoadStaticTileData(0x1000, &read));
  EXPECT_FALSE(loader.LoadStaticTileData(40, &read));
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, "Tile data of static 0x0028 lies beyond the end of " + dir.File("tiledata.mul") + "\n");
  // Init on the open loader allows one more log line. It names the first id that fails after the
  // opening, now 0x1000.
  loader.Init(dir.File("tiledata.mul"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(loader.LoadStaticTileData(0x1000, &read));
  EXPECT_FALSE(loader.LoadStaticTileData(0x1001, &read));
  log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, "Tile data of static 0x1000 lies beyond the end of " + dir.File("tiledata.mul") + "\n");
}

TEST(TileDataLoader, MissingFileThrows) {
  testsupport::ScratchDir dir;
  cTileDataLoader loader;
  try {
    loader.Init(dir.File("tiledata.mul"));
    ADD_FAILURE();
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "Could not load ground tiledata file: " + dir.File("tiledata.mul"));
  }
  EXPECT_FALSE(loader.IsOpen());
}

}  // namespace

#include "loaders/TileDataBuffer.h"

namespace {

TEST(TileDataBuffer, ResetLeavesEmptySlotsAndReleasesWhatItHeld) {
  TileDataBuffer buffer;
  buffer.Reset();
  EXPECT_EQ(buffer.Entries().Count(), 0x4000u);
  EXPECT_EQ(buffer.Entries().Limit(), 1000u);
  // The entry is handed over as a raw pointer and not deleted here, so the buffer has to own it
  // from Add on.
  ASSERT_TRUE(buffer.Entries().Add(5, new TileDataCacheEntry));
  buffer.Reset();  // the sanitizer build reports the entry if it is not released
  EXPECT_EQ(buffer.Entries().Get(5), nullptr);
  EXPECT_EQ(buffer.Entries().Held(), 0u);
}

}  // namespace
