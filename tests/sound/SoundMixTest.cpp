// Sound effects through SDL_mixer on the dummy audio driver: the device, the volumes, the
// channels and the chunks kept for them.

#include "sound/SoundMix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "AudioFixture.h"
#include "datawriter/SoundWriter.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "testshard/NullTransport.h"

namespace {

using soundtest::AudioTest;

// The channel that plays, or -1.
int PlayingChannel() {
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    if (Mix_Playing(channel)) return channel;
  }
  return -1;
}

bool AllChannelsStop(std::chrono::seconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (Mix_Playing(-1) && std::chrono::steady_clock::now() < end) usleep(10 * 1000);
  return Mix_Playing(-1) == 0;
}

class SoundMixTest : public AudioTest {
 protected:
  // Sound 1 lasts a second, sound 2 ten milliseconds.
  void WriteSounds() {
    datawriter::SoundWriter sounds;
    sounds.Add(1, "long.wav", datawriter::FadingTone(440, 22050, 9000));
    sounds.Add(2, "short.wav", samples_);
    Write("soundidx.mul", sounds.Index().IndexBytes());
    Write("sound.mul", sounds.Index().DataBytes());
  }

  std::vector<int16_t> samples_ = datawriter::FadingTone(1000, 220, 12000);
};

TEST_F(SoundMixTest, StartsMonoOrStereoAndEnablesBothKinds) {
  for (int stereo : {1, 2, 0}) {
    STEREO = stereo;
    EXPECT_EQ(Start(), "Starting sound system...\n->Enabling music support....\n->Enabling sound support....\n");
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
    EXPECT_EQ(channels, stereo == 1 ? 2 : 1) << stereo;  // only 1 means stereo
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(Mix_VolumeMusic(-1), MUSICVOLUME);
    Stop();
    EXPECT_FALSE(Mix_QuerySpec(&frequency, &format, &channels));  // closed again
  }
}

TEST_F(SoundMixTest, WithoutTheSoundFilesSoundIsOffAndSilent) {
  std::filesystem::remove(dir_.File("soundidx.mul"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(Start(), "Starting sound system...\n->Enabling music support....\n->Sound support disabled....\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't open soundidx.mul in SoundLoader::SoundInit();\n");
  EXPECT_EQ(SOUND, 0);
  EXPECT_EQ(MUSIC, 1);
  testing::internal::CaptureStdout();
  mixer_->PlaySound(0x12, 0, 0);
  mixer_->PlaySoundVolume(0x12, 100);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundMixTest, ADeviceThatCannotOpenClearsMusicAndSound) {
  const char* driver = getenv("SDL_AUDIODRIVER");
  const std::string saved = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  const std::string out = Start();
  // SDL starts its audio part without a driver; opening the device is what fails.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Open SDL Audio failed...\n");
  EXPECT_EQ(out, "Starting sound system...\n->Music support disabled....\n");
  EXPECT_EQ(MUSIC, 0);
  EXPECT_EQ(SOUND, 0);
  mixer_->PlaySoundVolume(0x12, 100);  // silent, and no crash
  Stop();
  if (driver) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

// SDL_mixer keeps 22050 Hz mono 16-bit samples as they are, so the channel's chunk must hold
// exactly the bytes of the file.
TEST_F(SoundMixTest, APlayedSoundHoldsTheSamplesOfItsFile) {
  WriteSounds();
  Start();
  mixer_->PlaySound(2, 100, 100);
  const int channel = PlayingChannel();
  ASSERT_GE(channel, 0);
  Mix_Chunk* chunk = Mix_GetChunk(channel);
  ASSERT_NE(chunk, nullptr);
  const std::vector<uint8_t> bytes = datawriter::SampleBytes(samples_);
  ASSERT_EQ(chunk->alen, bytes.size());
  EXPECT_EQ(memcmp(chunk->abuf, bytes.data(), bytes.size()), 0);
  // Without a player, a sound plays as if at the player's own cell.
  EXPECT_EQ(Mix_VolumeChunk(chunk, -1), 80);
}

// The player stands on the cell (10, 21), its position rounded.
TEST_F(SoundMixTest, ASoundIsQuieterWithItsDistanceFromThePlayer) {
  WriteSounds();
  Start();
  SetTransportFactory(testshard::NullTransport::Make);
  testing::internal::CaptureStdout();  // the client's connection line
  ReplaceClient(new cClient(nullptr));
  testing::internal::GetCapturedStdout();
  pClient->SetPlayerSerial(0x42);
  pCharacterList.Add(0x42, 10.4f, 20.6f, 0, 0x190);
  const struct {
    int x, y, volume;
  } cases[] = {{10, 21, 80}, {20, 21, 40}, {10, 11, 40}, {40, 21, 5}, {13, 25, 60}};
  for (const auto& c : cases) {
    mixer_->PlaySound(1, c.x, c.y);
    const int channel = PlayingChannel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(channel), -1), c.volume) << c.x << "," << c.y;
    Mix_HaltChannel(-1);
  }
  pCharacterList.Clear();
  ReplaceClient(nullptr);
  DeleteRetiredClients();
  SetTransportFactory(nullptr);
}

TEST(DistanceVolume, FallsWithTheDistanceToAFloorOfFive) {
  const struct {
    double distance;
    int soundVolume, volume;
  } cases[] = {
      {0, 80, 80}, {10, 80, 40}, {19, 80, 5}, {20, 80, 5}, {30, 80, 5}, {5, 128, 96}, {std::hypot(3, 4), 80, 60},
  };
  for (const auto& c : cases) EXPECT_EQ(DistanceVolume(c.distance, c.soundVolume), c.volume) << c.distance;
}

// SDL_mixer only reports the volume of a chunk asked for a negative one: a script's -5 would
// play at full volume.
TEST_F(SoundMixTest, AGivenVolumeIsHeldToTheMixersRange) {
  WriteSounds();
  Start();
  for (const auto& [asked, volume] : {std::pair{64, 64}, {-5, 0}, {500, 128}}) {
    mixer_->PlaySoundVolume(1, asked);
    const int channel = PlayingChannel();
    ASSERT_GE(channel, 0) << asked;
    EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(channel), -1), volume) << asked;
    Mix_HaltChannel(-1);
  }
}

TEST_F(SoundMixTest, ANinthOverlappingSoundFindsNoChannel) {
  WriteSounds();
  Start();
  testing::internal::CaptureStdout();
  for (int i = 0; i < 8; ++i) mixer_->PlaySoundVolume(1, 10);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Mix_Playing(-1), 8);
  testing::internal::CaptureStdout();
  mixer_->PlaySoundVolume(1, 10);
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Mix_PlayChannel: ", 0), 0u);
  EXPECT_EQ(mixer_->HeldChunks(), 8u);
}

// Every chunk is kept while it plays and freed once its channel is done; the sanitizer build
// sees a chunk freed too early or never.
TEST_F(SoundMixTest, FinishedSoundsLeaveNoChunkBehind) {
  WriteSounds();
  Start();
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 5; ++i) mixer_->PlaySound(2, i, i);
    EXPECT_LE(mixer_->HeldChunks(), 5u);
    ASSERT_TRUE(AllChannelsStop(std::chrono::seconds(10)));
  }
  mixer_->PlaySound(2, 0, 0);
  EXPECT_EQ(mixer_->HeldChunks(), 1u);
}

}  // namespace
