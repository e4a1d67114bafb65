/*
 * Writes small map, statics and index files into a scratch folder and reads them back through
 * UOMapLoader, one block of 8 x 8 cells at a time. Describe puts the map's size into the global
 * pMapInfoLoader, so it has to run before Open builds the loader. The tests compare cells, statics
 * and log lines for whole files as well as for short, damaged or missing ones.
 */
#include "loaders/UOMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Exceptions.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/MapWriter.h"
#include "datawriter/MapsXmlWriter.h"
#include "loaders/MapInfo.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::WriteFile;

// A folder with map 0 described as width x height blocks, and its loader once opened.
class UOMap : public testing::Test {
 protected:
  void Describe(int width, int height) {
    MapInfoEntry info;
    info.width = width;
    info.height = height;
    ASSERT_TRUE(datawriter::WriteMapsXml(dir_.File("Maps.xml"), {info}));
    pMapInfoLoader.Init(dir_.File("Maps.xml"));
  }
  // The map info loader is global, so a size left in it would carry over into the next test.
  void TearDown() override { pMapInfoLoader.DeInit(); }

  std::unique_ptr<UOMapLoader> Open() {
    return std::make_unique<UOMapLoader>(dir_.File("map0.mul"), dir_.File("statics0.mul"), dir_.File("staidx0.mul"), 0);
  }
  // The statics file and index of a map of one block, with the index entry as given.
  void WriteOneBlockStatics(const std::vector<uint8_t>& statics, int32_t offset, int32_t length) {
    // A map block is 196 bytes: 4 bytes, then 64 cells of 3. An index entry is three 32-bit
    // numbers, of which the tests vary the first two, offset and length.
    Describe(1, 1);
    ASSERT_TRUE(WriteFile(dir_.File("map0.mul"), std::vector<uint8_t>(196, 0)));
    ASSERT_TRUE(WriteFile(dir_.File("statics0.mul"), statics));
    datawriter::ByteWriter index;
    index.S32(offset);
    index.S32(length);
    index.S32(0);
    ASSERT_TRUE(WriteFile(dir_.File("staidx0.mul"), index.Data()));
  }

  testsupport::ScratchDir dir_;
};

TEST_F(UOMap, BlocksAndStaticsReadBackAsWritten) {
  Describe(4, 3);
  datawriter::MapWriter writer(4, 3);
  // Each cell's tile and height follow from its position, so swapped axes or a misplaced block
  // show up. Cell (31, 23) gets tile 3123 and height 8.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) writer.SetCell(x, y, uint16_t(x * 100 + y), int8_t(x - y));
  // Cell (17, 9) is cell (1, 1) of block (2, 1), and (23, 15) is that block's last cell, (7, 7).
  writer.AddStatic(17, 9, -5, 0x0CCA, 3);
  writer.AddStatic(23, 15, 40, 0x0080);
  ASSERT_TRUE(writer.Write(dir_.Path(), 0));
  auto map = Open();

  for (int bx = 0; bx < 4; ++bx) {
    for (int by = 0; by < 3; ++by) {
      MapBlockCells cells;
      ASSERT_EQ(map->LoadMapBlock(bx, by, cells), 64);
      for (int i = 0; i < 64; ++i) {
        // Cells run row by row within a block: i = 17 is x 1, y 2.
        int x = bx * 8 + i % 8, y = by * 8 + i / 8;
        ASSERT_EQ(cells[i].tile, x * 100 + y) << bx << "," << by << " cell " << i;
        ASSERT_EQ(cells[i].z, x - y);
      }
    }
  }
  std::vector<StaticRecord> statics = map->LoadStatics(2, 1);
  ASSERT_EQ(statics.size(), 2u);
  EXPECT_EQ(statics[0].tile, 0x0CCA);
  EXPECT_EQ(statics[0].x, 1);
  EXPECT_EQ(statics[0].y, 1);
  EXPECT_EQ(statics[0].z, -5);
  EXPECT_EQ(statics[0].hue, 3);
  EXPECT_EQ(statics[0].index, 0);
  EXPECT_EQ(statics[1].tile, 0x0080);
  EXPECT_EQ(statics[1].x, 7);
  EXPECT_EQ(statics[1].y, 7);
  EXPECT_EQ(statics[1].index, 1);
  EXPECT_TRUE(map->LoadStatics(0, 0).empty());
}

TEST_F(UOMap, BlockNumbersRunColumnByColumnInAHandWrittenFile) {
  Describe(3, 5);
  std::vector<uint8_t> bytes(15 * 196, 0);
  // This is 7 * 196 + 4 + 17 * 3 = 1427: the block number times the block size, the 4 leading
  // bytes, then 3 bytes per cell. The tile's low byte stands there and the height two bytes
  // further on, where 0xF6 is -10 as a signed byte.
  size_t cell = (1 * 5 + 2) * 196 + 4 + (2 * 8 + 1) * 3;  // block (1, 2), cell (1, 2)
  bytes[cell] = 0xA8;
  bytes[cell + 2] = 0xF6;
  ASSERT_TRUE(WriteFile(dir_.File("map0.mul"), bytes));
  ASSERT_TRUE(WriteFile(dir_.File("statics0.mul"), {}));
  ASSERT_TRUE(WriteFile(dir_.File("staidx0.mul"), {}));
  auto map = Open();
  MapBlockCells cells;
  ASSERT_EQ(map->LoadMapBlock(1, 2, cells), 64);
  EXPECT_EQ(cells[17].tile, 0xA8);
  EXPECT_EQ(cells[17].z, -10);
}

TEST_F(UOMap, BlocksOutsideTheMapAreZeroCellsAndNoStatics) {
  Describe(2, 2);
  datawriter::MapWriter writer(2, 2);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) writer.SetCell(x, y, 3, 9);
  ASSERT_TRUE(writer.Write(dir_.Path(), 0));
  auto map = Open();
  // Without a range check (0, 2) would come to block number 0 * 2 + 2, which is block (1, 0) and
  // holds cells of tile 3.
  for (auto [bx, by] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) {
    MapBlockCells cells;
    // Nonzero values beforehand show that a refused block still overwrites the caller's cells.
    cells.fill({0xFFFF, 1});
    EXPECT_EQ(map->LoadMapBlock(bx, by, cells), 0);
    for (const MapCell& c : cells) ASSERT_EQ(c.tile | c.z, 0);
    EXPECT_TRUE(map->LoadStatics(bx, by).empty());
  }
}

TEST_F(UOMap, StaticCountIsTheLengthOverSevenRoundedDown) {
  datawriter::ByteWriter records;
  for (int i = 0; i < 3; ++i) {
    records.U16(uint16_t(0x100 + i));
    records.U8(uint8_t(i));
    records.U8(2);
    records.U8(0);
    records.U16(0);
  }
  // The file holds three whole records, 21 bytes, in each case, so the index length alone decides
  // the count.
  for (auto [length, count] : {std::pair{14, 2u}, {13, 1u}, {0, 0u}, {6, 0u}}) {
    WriteOneBlockStatics(records.Data(), 0, length);
    EXPECT_EQ(Open()->LoadStatics(0, 0).size(), count) << "length " << length;
  }
}

TEST_F(UOMap, DamagedFilesGiveNoStaticsAndALogLine) {
  std::vector<uint8_t> oneRecord = {0x01, 0x02, 3, 4, 5, 0, 0};
  // Three records, with x 8 in the second and y 200 in the third. Those two are dropped singly and
  // the first is kept, whereas a bad offset or length costs the whole block its statics.
  std::vector<uint8_t> outsideBlock = {0x01, 0x02, 3, 4, 5, 0, 0, 0x03, 0x04, 8, 0, 0, 0, 0, 0x05, 0x06, 0, 200, 0, 0, 0};
  struct Case {
    const char* what;
    std::vector<uint8_t> statics;
    int32_t offset, length;
    size_t kept;
    const char* log;
  } cases[] = {
      {"shorter than its index", oneRecord, 0, 14, 0, "Statics of block 0,0 (offset 0, length 14) lie outside"},
      {"offset past the end", oneRecord, 100, 7, 0, "lie outside"},
      {"negative length", oneRecord, 0, -8, 0, "length -8"},
      {"huge length", oneRecord, 0, 0x7FFFFFFF, 0, "lie outside"},
      {"negative offset", oneRecord, -5, 7, 0, "offset -5"},
      {"x or y above 7", outsideBlock, 0, 21, 1, "Static 1 of block 0,0 lies outside its block (8,0)"},
  };
  for (const Case& c : cases) {
    WriteOneBlockStatics(c.statics, c.offset, c.length);
    auto map = Open();
    testing::internal::CaptureStderr();
    std::vector<StaticRecord> statics = map->LoadStatics(0, 0);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(statics.size(), c.kept) << c.what;
    EXPECT_NE(log.find(c.log), std::string::npos) << c.what << ": " << log;
  }
}

TEST_F(UOMap, FilesShorterThanTheMapGiveZeroBlocksAndALogLine) {
  Describe(100000, 100000);  // block numbers need 64 bits
  datawriter::MapWriter writer(1, 1);
  writer.SetCell(0, 0, 5, 5);
  writer.AddStatic(0, 0, 0, 9);
  ASSERT_TRUE(writer.Write(dir_.Path(), 0));
  auto map = Open();
  MapBlockCells cells;
  EXPECT_EQ(map->LoadMapBlock(0, 0, cells), 64);
  testing::internal::CaptureStderr();
  // The block number is 99999 * 100000 + 99999 = 9999999999, more than 32 bits can hold. The cells
  // still contain tile 5 from the load above, which has to be zeroed.
  EXPECT_EQ(map->LoadMapBlock(99999, 99999, cells), 0);
  EXPECT_TRUE(map->LoadStatics(99999, 99999).empty());
  EXPECT_TRUE(map->LoadStatics(0, 1).empty());
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Map block 99999,99999 lies beyond the end of"), std::string::npos) << log;
  EXPECT_NE(log.find("Static index of block 99999,99999 lies beyond the end of"), std::string::npos) << log;
  EXPECT_EQ(cells[0].tile, 0);
}

TEST_F(UOMap, AMapTooLargeForAnyFileIsRefusedWithALogLine) {
  // The number of blocks, about 4.6e18, fits in 64 bits, but that number times 196 bytes does not.
  // The constructor logs this without throwing, and afterwards even block (0, 0), which the file
  // does contain, reads as zero cells.
  Describe(0x7FFFFFFF, 0x7FFFFFFF);
  datawriter::MapWriter writer(1, 2);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) writer.SetCell(x, y, 7, 7);
  ASSERT_TRUE(writer.Write(dir_.Path(), 0));
  testing::internal::CaptureStderr();
  auto map = Open();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Map 0 of 2147483647 x 2147483647 blocks does not fit in a file"), std::string::npos) << log;
  // This block's byte offset wraps around 64 bits to byte 96, inside the two blocks written.
  MapBlockCells cells;
  EXPECT_EQ(map->LoadMapBlock(43826196, 1972178860, cells), 0);
  EXPECT_EQ(map->LoadMapBlock(0, 0, cells), 0);
  EXPECT_EQ(cells[0].tile, 0);
}

TEST_F(UOMap, MissingFilesAndUnknownMapsThrow) {
  Describe(1, 1);
  struct Case {
    const char* missing;
    const char* message;
  } cases[] = {
      {"map0.mul", "Could not load map file: "},
      {"statics0.mul", "Could not load static file: "},
      {"staidx0.mul", "Could not load static index file: "},
  };
  for (const Case& c : cases) {
    // Each case gets its own folder, so the file left out cannot be found from an earlier case.
    // The other two are empty, which is enough to open them.
    testsupport::ScratchDir dir;
    for (const char* file : {"map0.mul", "statics0.mul", "staidx0.mul"}) {
      if (std::string(file) != c.missing) {
        ASSERT_TRUE(WriteFile(dir.File(file), {}));
      }
    }
    try {
      UOMapLoader map(dir.File("map0.mul"), dir.File("statics0.mul"), dir.File("staidx0.mul"), 0);
      ADD_FAILURE() << "no exception without " << c.missing;
    } catch (const cException& e) {
      EXPECT_EQ(e.GetMessage(), c.message + dir.File(c.missing));
    }
  }
  // With all three files present, the map number missing from Maps.xml is what throws.
  ASSERT_TRUE(datawriter::MapWriter(1, 1).Write(dir_.Path(), 0));
  try {
    UOMapLoader map(dir_.File("map0.mul"), dir_.File("statics0.mul"), dir_.File("staidx0.mul"), 3);
    ADD_FAILURE() << "map 3 is not described";
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "Tried to load unknown map file");
  }
}

// The files this process holds open.
size_t OpenFiles() {
  // The directory iterator's own descriptor is counted too. It adds one to each count and so
  // cancels out when two counts are compared.
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) count += entry.is_symlink() ? 1 : 0;
  return count;
}

TEST_F(UOMap, DeletingThroughTheInterfaceClosesTheFiles) {
  Describe(1, 1);
  ASSERT_TRUE(datawriter::MapWriter(1, 1).Write(dir_.Path(), 0));
  const size_t before = OpenFiles();
  // The loader is released so that it is deleted through a MapLoader pointer, which needs a
  // virtual destructor for the three files to be closed.
  MapLoader* map = Open().release();
  EXPECT_EQ(OpenFiles(), before + 3);
  delete map;
  EXPECT_EQ(OpenFiles(), before);
}

}  // namespace
