/*
 * Tests the reading of hues.mul and the lookup of hues by number. A block is 708 bytes, a 4-byte
 * header and eight hues of 88 bytes, and hue numbers start at 1, so hue 9 is the first of block 1.
 * Each hue gives 34 widened colours: 32 shades, then the start and end colour. Read takes bytes
 * from memory, while Init reads a file and replaces what was loaded before.
 */
#include "loaders/HueLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Exceptions.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/HueWriter.h"
#include "support/ScratchDir.h"

namespace {

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  // Low byte first, as the file stores its numbers; at + 1 must still lie inside the vector.
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
}

TEST(HueLoader, AHandWrittenBlockWidensItsColours) {
  std::vector<uint8_t> bytes(708, 0);
  size_t hue2 = 4 + 88;  // entry 1 of block 0
  Put16(bytes, hue2, 0x7C00);
  Put16(bytes, hue2 + 62, 0x7FFF);
  Put16(bytes, hue2 + 64, 0x001F);
  cHueLoader loader;
  loader.Read(bytes);
  const HueEntry* hue = loader.GetHue(2);
  ASSERT_NE(hue, nullptr);
  EXPECT_EQ(hue->colors[0], 0xFF0000F8u);   // R, G, B, A from the lowest byte
  EXPECT_EQ(hue->colors[1], 0u);            // 0 stays transparent
  EXPECT_EQ(hue->colors[31], 0xFFF8F8F8u);
  EXPECT_EQ(hue->colors[32], 0xFFF80000u);  // the start colour
  EXPECT_EQ(hue->colors[33], 0u);           // the end colour 0
  EXPECT_EQ(loader.GetHue(1)->colors[31], 0u);

  float r, g, b;
  // The result comes from colour 31, white here, and 0x10002 finds hue 2 as well because the bits
  // above the low 16 are ignored.
  for (int number : {2, 0x10002}) {
    loader.GetRGBHue(number, r, g, b);
    EXPECT_FLOAT_EQ(r, 248 / 255.0f) << number;
    EXPECT_FLOAT_EQ(g, 248 / 255.0f);
    EXPECT_FLOAT_EQ(b, 248 / 255.0f);
  }
  // Hue 0, also with a higher bit set, and hue 9, which this one-block file lacks, give plain
  // white: 1 + 1 + 1 = 3.
  for (int number : {0, 0x10000, 9}) {
    loader.GetRGBHue(number, r, g, b);
    EXPECT_EQ(r + g + b, 3.0f) << number;
  }
}

TEST(HueLoader, A375BlockFileGivesTheHues1To3000) {
  testsupport::ScratchDir dir;
  datawriter::HueWriter writer;
  for (int number = 1; number <= 3000; ++number) {
    datawriter::HueRecord hue;
    // Storing the number as the colour makes every hue recognisable. 3000 is 0x0BB8, with red 2,
    // green 29 and blue 24, and widens to 0xFFC0E810.
    hue.colors[31] = uint16_t(number);
    writer.Set(number, hue);
  }
  ASSERT_TRUE(writer.Write(dir.File("hues.mul")));
  cHueLoader loader;
  loader.Init(dir.File("hues.mul"));
  // The first and last hue of block 0, the first of block 1 and the last of the 375 blocks: 375 *
  // 8 = 3000.
  for (int number : {1, 8, 9, 3000}) {
    ASSERT_NE(loader.GetHue(number), nullptr) << number;
    EXPECT_EQ(loader.GetHue(number)->colors[31], (number & 31u) << 19 | ((number >> 5) & 31u) << 11 |
                                                      ((number >> 10) & 31u) << 3 | 0xFF000000u);
  }
  EXPECT_EQ(loader.GetHue(3001), nullptr);
  EXPECT_EQ(loader.GetHue(0), nullptr);
  loader.Init(dir.File("hues.mul"));  // a second Init starts afresh
  EXPECT_NE(loader.GetHue(3000), nullptr);
  loader.DeInit();
  EXPECT_EQ(loader.GetHue(1), nullptr);
}

TEST(HueLoader, AFileCutInsideAHueKeepsTheWholeOnes) {
  datawriter::HueWriter writer;
  writer.Set(16, datawriter::HueRecord());
  std::vector<uint8_t> bytes = writer.Bytes();
  bytes.resize(708 + 4 + 88 + 10);  // block 1: its header, hue 9 and a piece of hue 10
  cHueLoader loader;
  testing::internal::CaptureStderr();
  loader.Read(bytes);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(loader.GetHue(9), nullptr);
  EXPECT_EQ(loader.GetHue(10), nullptr);
  // Hue 10 starts at 708 + 4 + 88 = 800, the byte the log names.
  EXPECT_NE(log.find("hues.mul ends inside hue 10 at byte 800"), std::string::npos) << log;
}

// A folder in the file's place is as missing as no file, never a read of 2^63 bytes.
TEST(HueLoader, MissingFileThrows) {
  testsupport::ScratchDir dir;
  ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0700), 0);
  cHueLoader loader;
  for (const char* name : {"hues.mul", "folder"}) {
    try {
      loader.Init(dir.File(name));
      ADD_FAILURE() << name;
    } catch (const cException& e) {
      EXPECT_EQ(e.GetMessage(), "Couldn't open hues.mul");
    }
  }
}

}  // namespace
