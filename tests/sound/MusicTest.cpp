// Music on the dummy audio driver: MIDI and OGG through SDL_mixer's music channel, MP3 through
// smpeg hooked in its place, one piece at a time.

#include "sound/Music.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "AudioFixture.h"
#include "datawriter/MusicWriter.h"

namespace {

using soundtest::AudioTest;

// Music 8 of the demo world, and pieces of one kind each under ids of their own.
class MusicFiles : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    dir_.Write("xml/MusicList.xml", datawriter::MusicListXml({
                                        {8, "demo.mp3", "demo.mid", "demo.ogg", 1},
                                        {20, "missing.mp3", "missing.mid", "", 0},
                                        {21, "", "empty.mid", "", 0},
                                    }));
    Write("music/empty.mid", {});
  }
};

class MusicTest : public MusicFiles {
 protected:
  void SetUp() override {
    MusicFiles::SetUp();
    Start();
  }

  // What the log and standard output say while the request runs.
  bool Play(int32_t id, int32_t type, int32_t volume = 0) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    bool played = mixer_->PlayMusic(id, type, volume);
    out_ = testing::internal::GetCapturedStdout();
    log_ = testing::internal::GetCapturedStderr();
    return played;
  }
  static SMPEG* HookedPlayer() { return static_cast<SMPEG*>(Mix_GetMusicHookData()); }

  std::string log_, out_;
};

TEST_F(MusicTest, MidiAndOggPlayOnTheMusicChannelFromTheMidiFolder) {
  ASSERT_TRUE(Play(8, cMusicList::kMidi)) << log_ << out_;
  EXPECT_EQ(log_, dir_.Path() + "/music/demo.mid\n");
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MID);

  ASSERT_TRUE(Play(8, cMusicList::kOgg)) << log_ << out_;
  EXPECT_EQ(log_, dir_.Path() + "/music/demo.ogg\n");
  EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_OGG);
}

// The default MP3 1 once made every later MIDI or OGG request play the first piece again.
TEST_F(MusicTest, EachRequestPlaysTheFileItNames) {
  ASSERT_EQ(MP3, 1);
  for (int32_t type : {cMusicList::kMidi, cMusicList::kOgg, cMusicList::kMidi}) {
    ASSERT_TRUE(Play(8, type)) << log_;
    EXPECT_EQ(Mix_GetMusicType(nullptr), type == cMusicList::kMidi ? MUS_MID : MUS_OGG);
  }
}

TEST_F(MusicTest, Mp3PlaysThroughAHookedPlayerAndMidiReplacesIt) {
  ASSERT_TRUE(Play(8, cMusicList::kMidi));
  ASSERT_TRUE(Play(8, cMusicList::kMp3, 0)) << log_;
  EXPECT_EQ(log_, "");
  ASSERT_NE(HookedPlayer(), nullptr);
  EXPECT_EQ(SMPEG_status(HookedPlayer()), SMPEG_PLAYING);
  EXPECT_FALSE(Mix_PlayingMusic());  // the MIDI piece is halted, not left to return

  ASSERT_TRUE(Play(8, cMusicList::kMp3, 40));
  EXPECT_EQ(log_, "PLAYING\n");  // the player it replaced
  EXPECT_EQ(SMPEG_status(HookedPlayer()), SMPEG_PLAYING);

  ASSERT_TRUE(Play(8, cMusicList::kMidi));
  EXPECT_EQ(HookedPlayer(), nullptr);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MID);
}

// The audio thread must never be left calling a deleted player.
TEST_F(MusicTest, AnMp3ThatCannotBeOpenedAfterAnotherIsLoggedAndUnhooked) {
  ASSERT_TRUE(Play(8, cMusicList::kMp3));
  EXPECT_FALSE(Play(20, cMusicList::kMp3));
  EXPECT_NE(log_.find("PLAYING\nPlayMusic() can not play " + dir_.Path() + "/music/digital/missing.mp3: "),
            std::string::npos)
      << log_;
  EXPECT_EQ(HookedPlayer(), nullptr);
  EXPECT_EQ(MUSIC, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the audio thread mixes on
}

TEST_F(MusicTest, AMidiFileThatCannotBeLoadedSwitchesMusicOff) {
  for (int32_t id : {21, 20}) {
    MUSIC = 1;
    EXPECT_FALSE(Play(id, cMusicList::kMidi)) << id;
    EXPECT_NE(log_.find("PlayMusic() can not load file\n"), std::string::npos) << log_;
    EXPECT_EQ(MUSIC, 0);
  }
}

TEST_F(MusicTest, AnIdOrKindWithoutAFileChangesNothing) {
  ASSERT_TRUE(Play(8, cMusicList::kMidi));
  for (const auto& [id, type] : {std::pair<int32_t, int32_t>{99, cMusicList::kMidi}, {21, cMusicList::kMp3}, {8, 3}}) {
    EXPECT_FALSE(Play(id, type)) << id;
    EXPECT_EQ(log_ + out_, "");
  }
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(MUSIC, 1);
}

// SDL_mixer frees a fading piece only once its fade has ended, and no fade advances once the
// device is closed: the mixer must end the music first. The deletion runs in a fresh process
// of this program, bounded in time; a forked copy of one that has used the audio threads
// cannot be trusted to start them again.
TEST_F(MusicFiles, DISABLED_DeleteTheMixerWhileMidiFades) {
  Start();
  ASSERT_TRUE(mixer_->PlayMusic(8, cMusicList::kMidi, 0));
  Mix_FadeOutMusic(60000);
  mixer_.reset();
}

TEST(MusicShutDown, DeletingTheMixerWhileMidiFadesReturns) {
  const pid_t child = fork();
  if (child == 0) {
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    execl("/proc/self/exe", "sound_tests", "--gtest_also_run_disabled_tests",
          "--gtest_filter=MusicFiles.DISABLED_DeleteTheMixerWhileMidiFades", nullptr);
    _exit(127);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "deleting the mixer did not return";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
