#pragma once

#include <cstdint>
#include <map>
#include <string>

// The files of one music id; an empty name means the id has no file of that kind.
struct MusicListEntry {
  std::string mp3;
  std::string midi;
  std::string ogg;
  int32_t loop = 0;  // only MP3 files loop by it
};

// ./xml/MusicList.xml: the music files by id and the two folders they lie in.
class cMusicList {
 public:
  enum Type : int32_t { kMidi = 0, kMp3 = 1, kOgg = 2 };

  // Sets the folders under MULPATH, then reads the file; a file that cannot be read leaves the
  // list empty.
  cMusicList();
  cMusicList(const cMusicList&) = delete;
  cMusicList& operator=(const cMusicList&) = delete;

  // The file of the kind for the id; "" for an unknown id or type.
  std::string GetFileName(int32_t id, int32_t type) const;
  const MusicListEntry* GetEntry(int32_t id) const;
  const std::string& GetMp3Path() const { return mp3Path_; }
  // The folder of MIDI files, and of OGG files too.
  const std::string& GetMidiPath() const { return midiPath_; }

 private:
  void Load();

  std::map<int32_t, MusicListEntry> entries_;
  std::string mp3Path_;
  std::string midiPath_;
};

// Made by main after the mixer when MUSIC or SOUND is set, deleted after SDL has shut down.
extern cMusicList* pMusicList;
