#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "loaders/IndexFile.h"

// The game's sound effects: soundidx.mul read whole into memory, sound.mul held open. Each
// entry is a 32-byte header and 16-bit mono samples at 22050 Hz, which become a WAVE image
// for SDL_mixer.
class SoundLoader {
 public:
  static constexpr int32_t kEntryHeaderSize = 32;

  SoundLoader() = default;
  virtual ~SoundLoader() = default;
  SoundLoader(const SoundLoader&) = delete;
  SoundLoader& operator=(const SoundLoader&) = delete;

  // Opens the two files from the data folder (a path ending in "/", or empty).
  bool SoundInit(const std::string& dataPath);
  // The WAVE image of a sound; false for an id without a sound of at least its header, and,
  // with a log line, for an entry that lies outside sound.mul.
  bool ReadSoundImage(int32_t id, std::vector<uint8_t>& image);
  // The decoded sound, owned by the caller; null when there is none.
  Mix_Chunk* LoadSound(int32_t id);
  int32_t Count() const { return int32_t(index_.size()); }

 private:
  BinaryFile sounds_;
  std::vector<IndexEntry> index_;
};
