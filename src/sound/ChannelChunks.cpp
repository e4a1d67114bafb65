/*
 * Tracks one chunk pointer per mixer channel in a vector that grows on demand, freeing a chunk
 * when its slot is swept, reused or cleared.
 */
#include "sound/ChannelChunks.h"

#include <algorithm>

void ChannelChunks::ReleaseFinished() {
  for (size_t channel = 0; channel < chunks_.size(); ++channel) {
    if (chunks_[channel] && !Mix_Playing(int(channel))) {
      Mix_FreeChunk(chunks_[channel]);
      chunks_[channel] = nullptr;
    }
  }
}

void ChannelChunks::Keep(int channel, Mix_Chunk* chunk) {
  if (channel < 0) return;
  // Channel 5 on an empty vector makes six slots, the first five null.
  if (size_t(channel) >= chunks_.size()) chunks_.resize(size_t(channel) + 1, nullptr);
  if (chunks_[size_t(channel)]) Mix_FreeChunk(chunks_[size_t(channel)]);
  chunks_[size_t(channel)] = chunk;
}

void ChannelChunks::ReleaseAll() {
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
}

size_t ChannelChunks::Count() const {
  return size_t(std::count_if(chunks_.begin(), chunks_.end(), [](const Mix_Chunk* chunk) { return chunk; }));
}
