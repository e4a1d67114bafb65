#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <vector>

// The sound chunks that SDL_mixer's channels play, each kept until its channel has stopped.
// SDL_mixer reads a chunk on the audio thread for as long as it plays, and reports a finished
// channel on that thread too, so chunks are freed here, from the main thread, once
// Mix_Playing says their channel is done.
class ChannelChunks {
 public:
  ChannelChunks() = default;
  ChannelChunks(const ChannelChunks&) = delete;
  ChannelChunks& operator=(const ChannelChunks&) = delete;

  // Frees the chunks whose channel has stopped.
  void ReleaseFinished();
  // The chunk that the channel has just started; one that the channel played before has
  // stopped, since the channel was free.
  void Keep(int channel, Mix_Chunk* chunk);
  // Frees every chunk; the channels must have been halted.
  void ReleaseAll();
  size_t Count() const;

 private:
  std::vector<Mix_Chunk*> chunks_;  // by channel; null where none is kept
};
