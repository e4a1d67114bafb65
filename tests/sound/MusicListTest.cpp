// ./xml/MusicList.xml read into the music list, without audio.

#include "sound/MusicList.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "AudioFixture.h"
#include "datawriter/MusicWriter.h"

namespace {

// Each test writes a music list into a scratch folder, constructs a cMusicList and checks its
// lookups and what it wrote to standard error. The constructor reads a path relative to the
// working directory, so cwd_ must already be set, and it is declared after dir_ because it takes
// its path. settings_ saves MULPATH before SetUp changes it and restores it afterwards.
class MusicListTest : public testing::Test {
 protected:
  void SetUp() override { MULPATH = "/data/"; }
  // The list goes out through the parameter, replacing any earlier one, which leaves the return
  // value for the log.
  std::string Read(const std::string& text, std::unique_ptr<cMusicList>& list) {
    dir_.Write("xml/MusicList.xml", text);
    testing::internal::CaptureStderr();
    list = std::make_unique<cMusicList>();
    return testing::internal::GetCapturedStderr();
  }

  soundtest::AudioSettings settings_;
  testsupport::ScratchDir dir_;
  testsupport::WorkingDir cwd_{dir_.Path()};
};

TEST_F(MusicListTest, NamesTheFileOfEachKindByIdAndType) {
  std::unique_ptr<cMusicList> list;
  const std::string text = datawriter::MusicListXml({
      {1, "one.mp3", "one.mid", "one.ogg", 1},
      {1, "again.mp3", "again.mid", "", 0},  // the first entry of an id wins
      {-1, "", "noid.mid", "", 0},           // no ID: id 0
      {5, "", "", "five.ogg", 0},
  });
  EXPECT_EQ(Read(text, list), "");
  // An empty name has three causes here: a type outside the known kinds (3 and -1), an entry
  // without that kind (5 as MIDI) and an unknown id (7).
  const struct {
    int32_t id, type;
    const char* file;
  } cases[] = {
      {1, cMusicList::kMidi, "one.mid"}, {1, cMusicList::kMp3, "one.mp3"}, {1, cMusicList::kOgg, "one.ogg"},
      {1, 3, ""},                        {1, -1, ""},                      {0, cMusicList::kMidi, "noid.mid"},
      {5, cMusicList::kMidi, ""},        {5, cMusicList::kOgg, "five.ogg"}, {7, cMusicList::kMp3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(list->GetFileName(c.id, c.type), c.file) << c.id << "/" << c.type;
  // The second entry with id 1 has loop 0, so 1 shows that the first was kept whole.
  EXPECT_EQ(list->GetEntry(1)->loop, 1);
  EXPECT_EQ(list->GetMp3Path(), "/data/music/digital/");
  EXPECT_EQ(list->GetMidiPath(), "/data/music/");

  // Folders given in the file replace the defaults as they are written.
  Read(datawriter::MusicListXml({{2, "two.mp3", "", "", 0}}, "mp3s", "/songs/"), list);
  EXPECT_EQ(list->GetMp3Path(), "mp3s");
  EXPECT_EQ(list->GetMidiPath(), "/songs/");
  EXPECT_EQ(list->GetFileName(2, cMusicList::kMp3), "two.mp3");
}

TEST_F(MusicListTest, AFileThatCannotBeReadLeavesTheDefaults) {
  std::unique_ptr<cMusicList> list;
  // The first text is not closed; the second is well formed but has the wrong root, so its entry 8
  // must not be found.
  for (const char* text : {"<MUSICLIST><MUSIC>", "<MUSIC><ID>8</ID><MP3>a.mp3</MP3></MUSIC>"}) {
    EXPECT_EQ(Read(text, list), "Couldn't load MusicList\n") << text;
    EXPECT_EQ(list->GetFileName(8, cMusicList::kMp3), "");
    EXPECT_EQ(list->GetMp3Path(), "/data/music/digital/");
  }
  std::filesystem::remove(dir_.File("xml/MusicList.xml"));
  testing::internal::CaptureStderr();
  cMusicList missing;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load MusicList\n");
  // The name is free because the file was removed above. On Linux a folder can be opened for
  // reading and fails only when read, which makes this a different case from a missing file.
  std::filesystem::create_directory(dir_.File("xml/MusicList.xml"));
  testing::internal::CaptureStderr();
  cMusicList folder;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load MusicList\n");
  EXPECT_EQ(folder.GetMidiPath(), "/data/music/");
}

}  // namespace
