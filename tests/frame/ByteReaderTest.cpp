/*
 * Checks two readers that refuse to go beyond their data. ByteReader moves a cursor through a
 * buffer in memory; a read, skip or seek past the end marks it as failed, and later reads give
 * zeros, so a caller can read a whole record and ask Failed() once. BinaryFile reads ranges by
 * offset from a file on disk and answers false for a range that is not wholly inside it.
 */
#include "ByteReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "BinaryFile.h"
#include "support/ScratchDir.h"

TEST(ByteReader, ReadsBothByteOrders) {
  const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x01, 0x02, 0x03, 0x04, 0xFF, 0x80};
  ByteReader in(bytes, sizeof(bytes));
  EXPECT_EQ(in.U32(), 0x04030201u);
  EXPECT_EQ(in.U32BE(), 0x01020304u);
  EXPECT_EQ(in.S8(), -1);
  EXPECT_EQ(in.U8(), 0x80);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ByteReader, ShortReadsYieldZerosAndStayFailed) {
  const uint8_t bytes[] = {0xAA, 0xBB, 0xCC};
  ByteReader in(bytes, sizeof(bytes));
  EXPECT_EQ(in.U16(), 0xBBAA);
  EXPECT_EQ(in.U32(), 0u);  // only one byte is left
  EXPECT_TRUE(in.Failed());
  // The offset where the failing read began: U16 had consumed two bytes.
  EXPECT_EQ(in.FailOffset(), 2u);
  EXPECT_EQ(in.U8(), 0u);  // the flag is sticky: even a byte that exists is not read
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_FALSE(in.Read(out, 4));
  EXPECT_EQ(out[0], 0);
}

TEST(ByteReader, SkipAndSeekStayInsideTheBuffer) {
  const uint8_t bytes[] = {1, 2, 3, 4};
  ByteReader in(bytes, sizeof(bytes));
  in.Skip(3);
  EXPECT_EQ(in.U8(), 4);
  // The end itself is a valid position with nothing left to read; one further is a failure.
  EXPECT_TRUE(in.Seek(4));
  EXPECT_FALSE(in.Has(1));
  EXPECT_FALSE(in.Seek(5));
  EXPECT_TRUE(in.Failed());

  ByteReader huge(bytes, sizeof(bytes));
  huge.Skip(SIZE_MAX);  // a length taken from damaged bytes
  EXPECT_TRUE(huge.Failed());
}

TEST(ByteReader, FixedStringsEndAtNulAndConsumeTheirWidth) {
  const uint8_t bytes[] = {'a', 'b', 0, 'z', 'c', 'd'};
  ByteReader in(bytes, sizeof(bytes));
  // All four bytes are consumed, so the "z" behind the NUL is skipped and the next string starts
  // at "c".
  EXPECT_EQ(in.FixedString(4), "ab");
  EXPECT_EQ(in.FixedString(2), "cd");
  EXPECT_EQ(in.FixedString(1), "");
  EXPECT_TRUE(in.Failed());
}

TEST(BinaryFile, ReadsOnlyRangesInsideTheFile) {
  testsupport::ScratchDir dir;
  dir.Write("data.mul", "0123456789");
  BinaryFile file;
  ASSERT_TRUE(file.Open(dir.File("data.mul")));
  EXPECT_EQ(file.Size(), 10u);
  std::vector<uint8_t> out;
  ASSERT_TRUE(file.ReadAt(2, 3, out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "234");
  // An empty range may start at the end, 10, but not at 11. Below, 8 + 3 = 11 passes the end by
  // one byte.
  EXPECT_TRUE(file.ReadAt(10, 0, out));
  EXPECT_FALSE(file.ReadAt(8, 3, out));
  EXPECT_FALSE(file.ReadAt(11, 0, out));
  EXPECT_FALSE(file.ReadAt(1, UINT64_MAX, out));  // would wrap around in 64 bits
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(BinaryFile().Open(dir.File("missing.mul")));
}

// A folder "opens" with a size of 2^63 - 1, and a FIFO blocks the opening for ever.
TEST(BinaryFile, OnlyRegularFilesOpen) {
  testsupport::ScratchDir dir;
  ASSERT_EQ(mkdir(dir.File("art.mul").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(dir.File("hues.mul").c_str(), 0600), 0);
  for (const char* name : {"art.mul", "hues.mul"}) {
    BinaryFile file;
    EXPECT_FALSE(file.Open(dir.File(name))) << name;
    EXPECT_FALSE(file.IsOpen());
    std::vector<uint8_t> out;
    EXPECT_FALSE(BinaryFile::ReadAll(dir.File(name), out)) << name;
  }
}
