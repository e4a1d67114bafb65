#include "sound/SoundLoader.h"

#include <cstdio>
#include <limits>

#include "ByteReader.h"
#include "Logger.h"
#include "sound/WaveImage.h"

namespace {

// SDL reads the image, 12 bytes longer than the entry, through a memory stream of int size.
constexpr int32_t kLongestEntry = std::numeric_limits<int>::max() - int32_t(kWaveHeaderSize) + SoundLoader::kEntryHeaderSize;

}  // namespace

bool SoundLoader::SoundInit(const std::string& dataPath) {
  index_.clear();
  sounds_.Close();
  std::vector<uint8_t> index;
  if (!BinaryFile::ReadAll(dataPath + "soundidx.mul", index)) {
    pLog.Write("Couldn't open soundidx.mul in SoundLoader::SoundInit();");
    return false;
  }
  const size_t count = std::min<size_t>(index.size() / IndexEntry::kSize, std::numeric_limits<int32_t>::max());
  ByteReader reader(index);
  index_.reserve(count);
  for (size_t i = 0; i < count; ++i) index_.push_back(IndexEntry::Read(reader));
  if (!sounds_.Open(dataPath + "sound.mul")) {
    pLog.Write("Couldn't open sound.mul in SoundLoader::SoundInit();");
    index_.clear();  // so that every later request is silent
    return false;
  }
  return true;
}

bool SoundLoader::ReadSoundImage(int32_t id, std::vector<uint8_t>& image) {
  image.clear();
  if (id < 0 || id >= Count()) return false;
  const IndexEntry& entry = index_[size_t(id)];
  if (entry.IsAbsent() || entry.length < kEntryHeaderSize) return false;
  std::vector<uint8_t> samples;
  if (entry.offset < 0 || entry.length > kLongestEntry ||
      !sounds_.ReadAt(uint64_t(entry.offset) + kEntryHeaderSize, uint64_t(entry.length - kEntryHeaderSize), samples)) {
    pLog.Write("Sound %d (offset %d, length %d) lies outside %s", id, entry.offset, entry.length,
               sounds_.Path().c_str());
    return false;
  }
  image = MakeWaveImage(samples);
  return true;
}

Mix_Chunk* SoundLoader::LoadSound(int32_t id) {
  std::vector<uint8_t> image;
  if (!ReadSoundImage(id, image)) return nullptr;
  // The stream is freed by SDL_mixer; the decoded chunk holds its own copy of the samples.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), int(image.size())), 1);
  if (!chunk) printf("Mix_LoadWAV_RW: %s\n", Mix_GetError());
  return chunk;
}
