#pragma once

#include <SDL_mixer.h>
#include <smpeg.h>

#include <cstdint>
#include <string>

// One piece of music at a time, chosen by its id in the music list: MIDI and OGG through
// SDL_mixer's music channel with fades, MP3 through an smpeg player hooked into the mixer in
// place of that channel. The player decodes on the audio thread; it is touched, and deleted,
// only from the main thread and only once it is unhooked.
class Music {
 public:
  // A failed fade-out is tried again this often, and for at most kLongestFadeWait in all.
  static constexpr uint32_t kFadeRetry = 100;
  static constexpr uint32_t kLongestFadeWait = 1000;

  Music() = default;
  virtual ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  // type: cMusicList::Type. A volume of 0 means MUSICVOLUME; MIDI and OGG play at the mixer's
  // music volume. True when playback started.
  bool PlayMusic(int32_t id, int32_t type, int32_t volume);

 protected:
  // Ends all music: the MP3 player unhooked and deleted, MIDI and OGG faded, halted and freed.
  void StopMusic();

 private:
  bool PlayMp3(const std::string& path, int32_t volume, int32_t loop);
  bool PlayMidiOrOgg(const std::string& path);
  void DeleteMp3Player();
  void FreeMidiOrOgg();

  Mix_Music* music_ = nullptr;
  SMPEG* mp3Player_ = nullptr;
  SMPEG_Info mp3Info_{};
};
