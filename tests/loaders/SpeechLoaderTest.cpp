/*
 * Tests the reader of Speech.mul, a plain sequence of records: a big-endian 16-bit group, a
 * big-endian 16-bit length and that many bytes of text. Read parses bytes from memory, and Init
 * finds the file in a folder and starts with an empty list. A missing file or a cut record is
 * logged and does not throw.
 */
#include "loaders/SpeechLoader.h"

#include <gtest/gtest.h>

#include "datawriter/ByteWriter.h"
#include "datawriter/SpeechWriter.h"
#include "support/ScratchDir.h"

namespace {

TEST(SpeechLoader, ReadsBigEndianRecordsOfAHandWrittenFile) {
  const std::vector<uint8_t> bytes = {0x01, 0x02, 0x00, 0x04, 'b', 'a', 'n', 'k', 0x00, 0x2A, 0x00, 0x00};
  cSpeechLoader loader;
  loader.Read(bytes);
  // A length of 0 still makes an entry, with empty text.
  ASSERT_EQ(loader.Entries().size(), 2u);
  EXPECT_EQ(loader.Entries()[0].group, 0x0102);
  EXPECT_EQ(loader.Entries()[0].text, "bank");
  EXPECT_EQ(loader.Entries()[1].group, 42);
  EXPECT_EQ(loader.Entries()[1].text, "");
}

TEST(SpeechLoader, EveryInitReadsTheFileAfresh) {
  testsupport::ScratchDir dir;
  datawriter::SpeechWriter writer;
  writer.Add(1, "guards");
  writer.Add(2, "vendor buy");
  ASSERT_TRUE(writer.Write(dir.File("Speech.mul")));
  cSpeechLoader loader;
  testing::internal::CaptureStdout();
  // Init joins the folder and the file name as they are, so the path must end with a slash.
  loader.Init(dir.Path() + "/");
  loader.Init(dir.Path() + "/");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Speech file: " + dir.File("Speech.mul") + "\nSpeech file: " + dir.File("Speech.mul") + "\n");
  // Two entries and not four: the second Init replaced the first list.
  ASSERT_EQ(loader.Entries().size(), 2u);
  EXPECT_EQ(loader.Entries()[1].text, "vendor buy");
}

TEST(SpeechLoader, AMissingFileOnlyLogs) {
  testsupport::ScratchDir dir;
  cSpeechLoader loader;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  loader.Init(dir.Path() + "/");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Couldn't open Speech file\n");
  // Ends the capture of stdout begun above; its text does not matter here.
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(loader.Entries().empty());
}

TEST(SpeechLoader, ARecordRunningPastTheEndStopsWithALogLine) {
  datawriter::SpeechWriter writer;
  writer.Add(1, "whole");
  writer.Add(2, "cut off");
  std::vector<uint8_t> bytes = writer.Bytes();
  // The first record is 4 + 5 = 9 bytes. One cut takes the last letter of the second text, the
  // other leaves 3 of its 4 header bytes; both are reported at byte 9.
  for (size_t cut : {bytes.size() - 1, size_t(9 + 3)}) {
    cSpeechLoader loader;
    testing::internal::CaptureStderr();
    loader.Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(loader.Entries().size(), 1u);
    EXPECT_NE(log.find("Speech record at byte 9 runs past the end of its file"), std::string::npos) << log;
  }
}

}  // namespace
