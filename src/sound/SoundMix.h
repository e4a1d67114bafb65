#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/ChannelChunks.h"
#include "sound/Music.h"
#include "sound/SoundLoader.h"

// The one audio object: it opens the audio device through SDL_mixer, plays the game's sound
// effects and, through its base Music, the music. A device that does not open leaves it alive
// and silent, with MUSIC and SOUND cleared.
class SoundMix : public Music, public SoundLoader {
 public:
  // The quietest a sound gets with its distance from the player.
  static constexpr int kFarthestVolume = 5;

  SoundMix() = default;
  // Music, channels and chunks end before the device closes: no fade advances without the
  // audio thread, and SDL_mixer waits for a fading piece before it frees it.
  ~SoundMix() override;

  // Opens the device and the sound files; reports on standard output what is enabled.
  void Init();
  // Plays a sound at a world cell, quieter with the distance from the player; at SOUNDVOLUME
  // while there is no player.
  void PlaySound(int32_t id, int x, int y);
  // Plays a sound at a volume, held to 0..128.
  void PlaySoundVolume(int32_t id, int volume);

  // The chunks kept for channels that play or have not been looked at since they stopped.
  size_t HeldChunks() const { return chunks_.Count(); }

 private:
  void Play(int32_t id, int volume);

  ChannelChunks chunks_;
  bool audioStarted_ = false;
  bool mixerOpen_ = false;
};

// The volume of a sound `distance` cells from the player.
int DistanceVolume(double distance, int soundVolume);

// Made by main at start-up when MUSIC or SOUND is set, deleted at shut-down; every user checks
// it for null.
extern SoundMix* pSoundMix;
