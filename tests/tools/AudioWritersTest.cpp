// The writers of the sound files and the music files against bytes written out by hand, so
// that the audio tests, which run on the writers' files, cannot share a misreading with them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/MusicWriter.h"
#include "datawriter/SoundWriter.h"

namespace {

// Each char is converted to its unsigned byte, so "\xFF" becomes 0xFF even where char is signed.
// Texts that contain zero bytes must come as std::string(text, length), since a bare literal would
// end at its first zero.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST(AudioWriters, ASoundIsItsNamedHeaderAndItsSamplesIndexedFromSoundIdxMul) {
  datawriter::SoundWriter sounds;
  sounds.Add(1, "a.wav", {0x0102, -2});
  std::vector<uint8_t> entry = Bytes(std::string("a.wav", 5));
  // The name is padded with zeros to 32 bytes; the 16-bit samples follow, low byte first, so -2 is
  // FE FF.
  entry.resize(32, 0);
  entry.insert(entry.end(), {0x02, 0x01, 0xFE, 0xFF});
  EXPECT_EQ(sounds.Index().DataBytes(), entry);
  // Two 12-byte entries: id 0 was not added and has FF in its offset and length, while id 1 starts
  // at offset 0 and is 32 + 4 = 36 (0x24) bytes long.
  EXPECT_EQ(sounds.Index().IndexBytes(), Bytes(std::string("\xFF\xFF\xFF\xFF" "\xFF\xFF\xFF\xFF" "\x00\x00\x00\x00"
                                                           "\x00\x00\x00\x00" "\x24\x00\x00\x00" "\x00\x00\x00\x00",
                                                           24)));
}

// A length of 1 is 0x60 = 96 ticks, so the second note lasts 192, written 81 40 (1 * 128 + 64).
// The track's 0x18 counts the 24 bytes after its length field.
TEST(AudioWriters, MidiIsOneTrackOfFormatZeroWithEachNoteOnAndOff) {
  EXPECT_EQ(datawriter::MidiFile({{60, 1}, {64, 2}}),
            Bytes(std::string("MThd\x00\x00\x00\x06" "\x00\x00" "\x00\x01" "\x00\x60"
                              "MTrk\x00\x00\x00\x18"
                              "\x00\xC0\x00"
                              "\x00\x90\x3C\x64" "\x60\x80\x3C\x40"
                              "\x00\x90\x40\x64" "\x81\x40\x80\x40\x40"  // 192 ticks: two bytes
                              "\x00\xFF\x2F\x00",
                              46)));
}

TEST(AudioWriters, Mp3FramesAreAHeaderAndSilence) {
  std::vector<uint8_t> mp3 = datawriter::SilentMp3(2);
  ASSERT_EQ(mp3.size(), 2u * 208);
  for (size_t frame : {0u, 208u}) {
    EXPECT_EQ(std::vector<uint8_t>(mp3.begin() + frame, mp3.begin() + frame + 4),
              (std::vector<uint8_t>{0xFF, 0xFB, 0x50, 0xC0}));
    for (size_t i = frame + 4; i < frame + 208; ++i) ASSERT_EQ(mp3[i], 0) << i;
  }
}

TEST(AudioWriters, OggVorbisBeginsWithItsIdentificationPage) {
  std::vector<uint8_t> ogg;
  std::string error;
  ASSERT_TRUE(datawriter::OggTone(0.5, ogg, error)) << error;
  // Keeps the fixed offsets read below within the data.
  ASSERT_GT(ogg.size(), 64u);
  EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
  // The first page has a 27-byte header and one segment-size byte, then the packet's type byte at
  // 28, which puts the word at 29.
  EXPECT_EQ(std::string(ogg.begin() + 29, ogg.begin() + 35), "vorbis");
}

}  // namespace
