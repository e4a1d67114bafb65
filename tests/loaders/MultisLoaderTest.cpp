/*
 * Tests the multi loader, which reads the data and index files in its constructor and afterwards
 * just hands out lists of parts. The fixture's writer collects parts and index entries, and Load
 * writes both files and builds a new loader from them. Damage to a single entry empties that multi
 * with a log line, while a missing file or an oversized index makes the constructor throw.
 */
#include "loaders/MultisLoader.h"

#include <gtest/gtest.h>

#include "Exceptions.h"
#include "datawriter/MultiWriter.h"
#include "support/ScratchDir.h"

namespace {

class MultisLoader : public testing::Test {
 protected:
  std::unique_ptr<cMultisLoader> Load() {
    // EXPECT and not ASSERT, since the ASSERT macros need a function returning void.
    EXPECT_TRUE(writer_.Write(dir_.File("multi.mul"), dir_.File("multi.idx")));
    return std::make_unique<cMultisLoader>(dir_.File("multi.mul"), dir_.File("multi.idx"));
  }
  std::string Fails() {
    try {
      Load();
    } catch (const cException& e) {
      return e.GetMessage();
    }
    return "no exception";
  }

  testsupport::ScratchDir dir_;
  datawriter::MultiWriter writer_;
};

TEST_F(MultisLoader, KeepsOnlyPartsWithFlagsOneAndCutsZToItsLowByte) {
  // A part is tile, x, y, z and flags. The parts with flags 0 and 2 are dropped, so two of four
  // remain.
  writer_.Add(3, {{0x10, -2, 3, 300, 0}, {0x11, 4, -5, 300, 1}, {0x12, 0, 0, -1, 2}, {0x13, 1, 1, -3, 1}});
  auto multis = Load();
  const std::vector<MultiPart>& house = multis->GetMulti(3);
  ASSERT_EQ(house.size(), 2u);
  EXPECT_EQ(house[0].tile, 0x11);
  EXPECT_EQ(house[0].x, 4);
  EXPECT_EQ(house[0].y, -5);
  // 300 is 0x12C and its low byte 0x2C is 44; the byte is signed, so -3 further down stays -3.
  EXPECT_EQ(house[0].z, 44);
  EXPECT_TRUE(house[0].visible);
  EXPECT_EQ(house[1].tile, 0x13);
  EXPECT_EQ(house[1].z, -3);
  EXPECT_TRUE(multis->GetMulti(0).empty());  // offset -1: absent
  // Ids outside the table return an empty list, not an error.
  EXPECT_TRUE(multis->GetMulti(-1).empty());
  EXPECT_TRUE(multis->GetMulti(cMultisLoader::kMaxMultis).empty());
}

TEST_F(MultisLoader, TheIndexMustHoldFewerThan8196Entries) {
  writer_.Index().SetCount(8195);
  EXPECT_EQ(Fails(), "no exception");
  writer_.Index().SetCount(8196);
  EXPECT_EQ(Fails(), "multi file too big");
}

TEST_F(MultisLoader, MissingFilesThrow) {
  ASSERT_TRUE(writer_.Write(dir_.File("multi.mul"), dir_.File("multi.idx")));
  try {
    cMultisLoader multis(dir_.File("none.mul"), dir_.File("multi.idx"));
    ADD_FAILURE();
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "Could not load multis file: " + dir_.File("none.mul"));
  }
  try {
    cMultisLoader multis(dir_.File("multi.mul"), dir_.File("none.idx"));
    ADD_FAILURE();
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "Could not load multis file: " + dir_.File("none.idx"));
  }
}

TEST_F(MultisLoader, LengthsThatDoNotFitGiveAnEmptyMultiAndALogLine) {
  writer_.Add(0, {{0x20, 0, 0, 0, 1}});
  // Entry 1 is longer than the data, entry 2 has a negative length and entry 3 starts far behind
  // the end.
  writer_.Index().SetEntry(1, {0, 1200, 0});
  writer_.Index().SetEntry(2, {0, -12, 0});
  writer_.Index().SetEntry(3, {0x7FFFFFF0, 12, 0});
  writer_.Index().SetEntry(4, {0, 13, 0});  // one whole part and a stray byte
  testing::internal::CaptureStderr();
  auto multis = Load();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(multis->GetMulti(0).size(), 1u);
  for (int id : {1, 2, 3}) {
    EXPECT_TRUE(multis->GetMulti(id).empty()) << id;
    EXPECT_NE(log.find("Multi " + std::to_string(id) + " (offset"), std::string::npos) << log;
  }
  // 13 / 12 gives one part, the same one as in multi 0 because both start at offset 0.
  EXPECT_EQ(multis->GetMulti(4).size(), 1u);
}

}  // namespace
