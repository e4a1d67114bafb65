#include "sound/Music.h"

#include <cstdio>

#include "Config.h"
#include "Logger.h"
#include "sound/MusicList.h"

namespace {

bool MixerOpen() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// Starts a 100 ms fade-out of the music channel, trying again while it cannot start and music
// plays, for a bounded time.
void FadeOutMusic() {
  for (uint32_t waited = 0; Mix_PlayingMusic() && !Mix_FadeOutMusic(100); waited += Music::kFadeRetry) {
    if (waited >= Music::kLongestFadeWait) return;
    SDL_Delay(Music::kFadeRetry);
  }
}

}  // namespace

Music::~Music() { StopMusic(); }

bool Music::PlayMusic(int32_t id, int32_t type, int32_t volume) {
  if (volume == 0) volume = MUSICVOLUME;
  const std::string file = pMusicList ? pMusicList->GetFileName(id, type) : "";
  if (file.empty()) return false;
  if (type == cMusicList::kMp3) return PlayMp3(pMusicList->GetMp3Path() + file, volume, pMusicList->GetEntry(id)->loop);
  return PlayMidiOrOgg(pMusicList->GetMidiPath() + file);
}

bool Music::PlayMp3(const std::string& path, int32_t volume, int32_t loop) {
  if (mp3Player_) pLog.Write("PLAYING");
  DeleteMp3Player();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels)) {
    pLog.Write("PlayMusic() can not play %s: the audio device is not open", path.c_str());
    return false;
  }
  SMPEG* player = SMPEG_new(path.c_str(), &mp3Info_, 0);
  if (!player) return false;
  if (const char* error = SMPEG_error(player)) {
    pLog.Write("PlayMusic() can not play %s: %s", path.c_str(), error);
    SMPEG_delete(player);
    return false;
  }
  // The hook replaces the music channel, so MIDI or OGG music would only start again once
  // the hook goes.
  FreeMidiOrOgg();
  mp3Player_ = player;
  SDL_AudioSpec spec{};
  spec.freq = frequency;
  spec.format = format;
  spec.channels = Uint8(channels);
  SMPEG_actualSpec(player, &spec);
  Mix_HookMusic(SMPEG_playAudioSDL, player);
  SMPEG_enableaudio(player, 1);
  SMPEG_enablevideo(player, 0);
  SMPEG_setvolume(player, volume);
  SMPEG_loop(player, loop);
  SMPEG_play(player);
  return true;
}

bool Music::PlayMidiOrOgg(const std::string& path) {
  // An installed hook keeps SDL_mixer's own music from being heard.
  DeleteMp3Player();
  FadeOutMusic();
  FreeMidiOrOgg();
  pLog.WriteString(path);
  music_ = MixerOpen() ? Mix_LoadMUS(path.c_str()) : nullptr;
  if (!music_) {
    pLog.Write("PlayMusic() can not load file");
    MUSIC = 0;
    return false;
  }
  if (Mix_FadeInMusic(music_, -1, 3000) == -1) {
    printf("Mix_FadeInMusic: %s\n", Mix_GetError());
    MUSIC = 0;
    return false;
  }
  return true;
}

void Music::DeleteMp3Player() {
  if (!mp3Player_) return;
  // Unhooking takes the audio lock, so the audio thread is out of the player once it returns.
  Mix_HookMusic(nullptr, nullptr);
  SMPEG_stop(mp3Player_);
  SMPEG_delete(mp3Player_);
  mp3Player_ = nullptr;
}

void Music::FreeMidiOrOgg() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

void Music::StopMusic() {
  DeleteMp3Player();
  if (!music_) return;
  FadeOutMusic();
  FreeMidiOrOgg();
}
