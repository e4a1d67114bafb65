#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Config.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/ByteWriter.h"
#include "sound/MusicList.h"
#include "sound/SoundMix.h"
#include "support/ScratchDir.h"

namespace soundtest {

// The audio settings, put back as they were when the test ends; while it runs they are
// 22050 Hz mono, so that SDL_mixer keeps the samples as the files hold them.
class AudioSettings {
 public:
  AudioSettings() {
    for (int* setting : {&MUSIC, &SOUND, &STEREO, &FREQUENCY, &MUSICVOLUME, &SOUNDVOLUME, &MP3}) {
      saved_.emplace_back(setting, *setting);
    }
    STEREO = 0;
    FREQUENCY = 22050;
  }
  ~AudioSettings() {
    for (const auto& [setting, value] : saved_) *setting = value;
    MULPATH = mulPath_;
  }

 private:
  std::vector<std::pair<int*, int>> saved_;
  std::string mulPath_ = MULPATH;
};

// A folder as the program runs in: the data files under MULPATH and ./xml/MusicList.xml, with
// the mixer and the music list made as start-up makes them. The demo world's sounds and music
// are there unless the test writes its own before Start.
class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    datawriter::FileSet world;
    std::string error;
    ASSERT_TRUE(datawriter::DemoWorld::Build(world, error)) << error;
    for (const char* name : {"soundidx.mul", "sound.mul", "xml/MusicList.xml", "music/digital/demo.mp3",
                             "music/demo.mid", "music/demo.ogg"}) {
      Write(name, world[name]);
    }
    MULPATH = dir_.Path() + "/";
  }
  void TearDown() override { Stop(); }

  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    dir_.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  // Makes the mixer and the music list; returns what went to standard output.
  std::string Start() {
    testing::internal::CaptureStdout();
    mixer_ = std::make_unique<SoundMix>();
    mixer_->Init();
    std::string out = testing::internal::GetCapturedStdout();
    list_ = std::make_unique<cMusicList>();
    pMusicList = list_.get();
    return out;
  }
  void Stop() {
    mixer_.reset();
    pMusicList = nullptr;
    list_.reset();
  }

  AudioSettings settings_;
  testsupport::ScratchDir dir_;
  testsupport::WorkingDir cwd_{dir_.Path()};
  std::unique_ptr<SoundMix> mixer_;
  std::unique_ptr<cMusicList> list_;
};

}  // namespace soundtest
