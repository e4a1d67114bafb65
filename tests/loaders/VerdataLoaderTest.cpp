/*
 * Builds patch files and loads them into the global pVerdataLoader, whose FindPatch looks up a
 * pair of file and block numbers. The Verdata helper writes the bytes, runs Init and returns what
 * was logged. A missing or damaged file leads to fewer patches or none, not to an exception.
 */
#include "loaders/VerdataLoader.h"

#include <gtest/gtest.h>

#include "datawriter/VerdataWriter.h"
#include "support/ScratchDir.h"

namespace {

struct Verdata {
  testsupport::ScratchDir dir;
  // The loader is global and outlives the test, so it is emptied here. This body runs before dir
  // is destroyed.
  ~Verdata() { pVerdataLoader.DeInit(); }
  std::string Load(const std::string& bytes) {
    dir.Write("verdata.mul", bytes);
    testing::internal::CaptureStderr();
    pVerdataLoader.Init(dir.File("verdata.mul"));
    return testing::internal::GetCapturedStderr();
  }
};

TEST(VerdataLoader, MissingFileOnlyLogs) {
  testsupport::ScratchDir dir;
  testing::internal::CaptureStderr();
  pVerdataLoader.Init(dir.File("verdata.mul"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not load verdata file: " + dir.File("verdata.mul") + "\n");
  EXPECT_EQ(pVerdataLoader.FindPatch(4, 0).stream, nullptr);
}

TEST(VerdataLoader, TheLastMatchingRecordWins) {
  datawriter::VerdataWriter writer;
  writer.Add(4, 7, {1, 2, 3}, 11);
  writer.Add(12, 7, {4}, 22);
  writer.Add(4, 7, {5, 6}, 33);
  writer.Add(4, 8, {7}, 44);
  std::vector<uint8_t> bytes = writer.Bytes();
  Verdata verdata;
  EXPECT_EQ(verdata.Load(std::string(bytes.begin(), bytes.end())), "");
  EXPECT_EQ(pVerdataLoader.Count(), 4u);

  PatchLocation patch = pVerdataLoader.FindPatch(4, 7);
  ASSERT_NE(patch.stream, nullptr);
  // The count takes 4 bytes, the four records 20 each, and the first two payloads 3 and 1, which
  // makes 88.
  EXPECT_EQ(patch.offset, 4 + 4 * 20 + 3 + 1);
  EXPECT_EQ(patch.length, 2);
  EXPECT_EQ(patch.extra, 33);
  // Both numbers must match: file 12 occurs with block 7 and block 8 with file 4, but not
  // together.
  PatchLocation none = pVerdataLoader.FindPatch(12, 8);
  EXPECT_EQ(none.stream, nullptr);
  EXPECT_EQ(none.offset, 0);
  EXPECT_EQ(none.length, 0);
}

TEST(VerdataLoader, CountsThatDoNotFitTheFileAreBounded) {
  Verdata verdata;
  // The length is given because the bytes contain zeros. The record is file 4, block 9, offset 24
  // and length 0, so a patch without data still counts as found.
  std::string oneRecord("\x04\x00\x00\x00" "\x09\x00\x00\x00" "\x18\x00\x00\x00" "\x00\x00\x00\x00" "\x00\x00\x00\x00", 20);
  // A count far beyond the file: only the record that is there is read.
  EXPECT_NE(verdata.Load(std::string("\xFF\xFF\xFF\x7F", 4) + oneRecord).find("does not fit"), std::string::npos);
  EXPECT_EQ(pVerdataLoader.Count(), 1u);
  EXPECT_NE(pVerdataLoader.FindPatch(4, 9).stream, nullptr);
  // A negative count: no patches.
  EXPECT_NE(verdata.Load(std::string("\xF0\xFF\xFF\xFF", 4) + oneRecord).find("does not fit"), std::string::npos);
  EXPECT_EQ(pVerdataLoader.Count(), 0u);
  // Shorter than its count.
  verdata.Load(std::string("\x01\x00", 2));
  EXPECT_EQ(pVerdataLoader.Count(), 0u);
}

}  // namespace
