/*
 * Brings the audio device up and down and plays sound effects on SDL_mixer channels. Effects stay
 * silent until Init has opened the mixer, which Play checks through mixerOpen_. PlaySound and
 * PlaySoundVolume each settle a volume and meet in Play, which loads a fresh chunk, starts it on a
 * free channel and hands it to chunks_ for freeing later.
 */
#include "sound/SoundMix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Config.h"
#include "Logger.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/Character.h"
#include "renderer/CharacterList.h"

namespace {

// The cell that the player's character stands on, its position rounded; false while there is
// no network client or it has no player character.
bool FindPlayerCell(int& x, int& y) {
  const cCharacter* player = pClient ? pCharacterList.Get(pClient->GetPlayerSerial()) : nullptr;
  if (!player) return false;
  x = int(player->x + 0.5f);
  y = int(player->y + 0.5f);
  return true;
}

}  // namespace

// Each cell takes off a twentieth: at volume 100, 10 cells give 50. From 20 cells on the product
// is zero or negative, so the floor of 5 applies.
int DistanceVolume(double distance, int soundVolume) {
  const int volume = int((1 - distance * 0.05) * soundVolume);
  return std::max(volume, SoundMix::kFarthestVolume);
}

SoundMix::~SoundMix() {
  StopMusic();
  if (mixerOpen_) {
    Mix_HaltChannel(-1);
    chunks_.ReleaseAll();
    Mix_CloseAudio();
  }
  // Tracked apart from mixerOpen_, because the subsystem may have started although the mixer
  // failed to open.
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundMix::Init() {
  const int channels = STEREO == 1 ? 2 : 1;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    pLog.Write("Initializing SDL Audio failed...");
    MUSIC = SOUND = 0;
  } else {
    audioStarted_ = true;
    mixerOpen_ = Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, channels, CHUNKSIZE) == 0;
    if (!mixerOpen_) {
      pLog.Write("Open SDL Audio failed...");
      MUSIC = SOUND = 0;
    }
  }
  printf("Starting sound system...\n");
  if (MUSIC) {
    printf("->Enabling music support....\n");
    Mix_VolumeMusic(MUSICVOLUME);
  } else {
    printf("->Music support disabled....\n");
  }
  if (!SOUND) return;
  if (SoundInit(MULPATH)) {
    printf("->Enabling sound support....\n");
  } else {
    printf("->Sound support disabled....\n");
    SOUND = 0;
  }
}

void SoundMix::PlaySound(int32_t id, int x, int y) {
  int volume = SOUNDVOLUME;
  int playerX = 0, playerY = 0;
  if (FindPlayerCell(playerX, playerY)) volume = DistanceVolume(std::hypot(playerX - x, playerY - y), SOUNDVOLUME);
  Play(id, volume);
}

void SoundMix::PlaySoundVolume(int32_t id, int volume) { Play(id, std::clamp(volume, 0, MIX_MAX_VOLUME)); }

void SoundMix::Play(int32_t id, int volume) {
  // SDL_mixer's channel calls are not safe on a mixer that never opened.
  if (!mixerOpen_) return;
  chunks_.ReleaseFinished();
  Mix_Chunk* chunk = LoadSound(id);
  if (!chunk) return;
  // The volume belongs to the chunk, and every play loads its own, so sounds already playing keep
  // theirs.
  Mix_VolumeChunk(chunk, volume);
  // First free channel, no repeats, no time limit; negative when no channel is free.
  const int channel = Mix_PlayChannelTimed(-1, chunk, 0, -1);
  if (channel < 0) {
    printf("Mix_PlayChannel: %s\n", Mix_GetError());
    Mix_FreeChunk(chunk);
    return;
  }
  chunks_.Keep(channel, chunk);
}
