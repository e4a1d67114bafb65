// The sound files read into WAVE images: good, absent, short and damaged entries, and files
// that are missing. No audio device is needed for the images.

#include "sound/SoundLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "datawriter/ByteWriter.h"
#include "datawriter/SoundWriter.h"
#include "sound/WaveImage.h"
#include "support/ScratchDir.h"

namespace {

TEST(WaveImage, HeaderIsSixteenBitMonoAt22050Hz) {
  const std::vector<uint8_t> expected = {
      'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',  //
      16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0,               //
      2, 0, 16, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 0x01, 0x02, 0xFE, 0xFF,
  };
  EXPECT_EQ(MakeWaveImage({0x01, 0x02, 0xFE, 0xFF}), expected);
}

// The writer's files with one entry of each kind the index may hold.
class SoundFiles : public testing::Test {
 protected:
  void SetUp() override {
    datawriter::SoundWriter sounds;
    sounds.Add(0, "good.wav", samples_);
    sounds.Add(7, "empty.wav", {});  // the header alone
    const int32_t size = int32_t(sounds.Index().DataBytes().size());
    sounds.SetEntry(2, {0, 31, 0});                  // shorter than the header
    sounds.SetEntry(3, {0, -5, 0});                  // a negative length
    sounds.SetEntry(4, {0, size + 1, 0});            // one byte past the end
    sounds.SetEntry(5, {32, 0x7FFFFFFF, 0});         // a huge length
    sounds.SetEntry(6, {-2, 64, 0});                 // a negative offset
    sounds.SetEntry(8, {size - 31, 0x7FFFFFF0, 0});  // offset + length past 32 bits
    sounds.SetCount(10);                             // 1 and 9 stay absent
    ASSERT_TRUE(sounds.Index().Write(dir_.File("sound.mul"), dir_.File("soundidx.mul")));
  }

  const std::vector<int16_t> samples_ = {0, 1000, -1000, 32767, -32768};
  testsupport::ScratchDir dir_;
  SoundLoader loader_;
};

TEST_F(SoundFiles, EachEntryGivesItsImageOrNothing) {
  ASSERT_TRUE(loader_.SoundInit(dir_.Path() + "/"));
  EXPECT_EQ(loader_.Count(), 10);
  const std::string file = dir_.File("sound.mul");
  const struct {
    int32_t id;
    bool found;
    std::string log;
  } cases[] = {
      {0, true, ""},
      {7, true, ""},
      {1, false, ""},
      {9, false, ""},
      {2, false, ""},
      {3, false, ""},
      {4, false, "Sound 4 (offset 0, length 75) lies outside " + file + "\n"},
      {5, false, "Sound 5 (offset 32, length 2147483647) lies outside " + file + "\n"},
      {6, false, "Sound 6 (offset -2, length 64) lies outside " + file + "\n"},
      {8, false, "Sound 8 (offset 43, length 2147483632) lies outside " + file + "\n"},
      {10, false, ""},  // the count
      {-1, false, ""},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> image = {1};
    testing::internal::CaptureStderr();
    EXPECT_EQ(loader_.ReadSoundImage(c.id, image), c.found) << c.id;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.log) << c.id;
    if (!c.found) {
      EXPECT_TRUE(image.empty()) << c.id;
    }
  }
  std::vector<uint8_t> image;
  ASSERT_TRUE(loader_.ReadSoundImage(0, image));
  EXPECT_EQ(image, MakeWaveImage(datawriter::SampleBytes(samples_)));
  ASSERT_TRUE(loader_.ReadSoundImage(7, image));
  EXPECT_EQ(image.size(), kWaveHeaderSize);
}

TEST_F(SoundFiles, MissingFilesAreLoggedAndLeaveNoSounds) {
  std::filesystem::remove(dir_.File("sound.mul"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(loader_.SoundInit(dir_.Path() + "/"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't open sound.mul in SoundLoader::SoundInit();\n");
  // Requests are silent from then on.
  std::vector<uint8_t> image;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(loader_.ReadSoundImage(0, image));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  std::filesystem::remove(dir_.File("soundidx.mul"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(loader_.SoundInit(dir_.Path() + "/"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't open soundidx.mul in SoundLoader::SoundInit();\n");
  EXPECT_EQ(loader_.Count(), 0);
}

}  // namespace
