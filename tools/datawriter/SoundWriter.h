#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/IndexWriter.h"

namespace datawriter {

// soundidx.mul and sound.mul: each sound a 32-byte header that holds its name, then 16-bit
// mono samples at 22050 Hz.
class SoundWriter {
 public:
  void Add(uint32_t id, const std::string& name, const std::vector<int16_t>& samples);
  // An entry as given, for damaged files.
  void SetEntry(uint32_t id, const IndexEntry& entry) { index_.SetEntry(id, entry); }
  void SetCount(uint32_t count) { index_.SetCount(count); }
  const IndexWriter& Index() const { return index_; }

 private:
  IndexWriter index_;
};

// The little-endian bytes of the samples, as sound.mul and a WAVE file hold them.
std::vector<uint8_t> SampleBytes(const std::vector<int16_t>& samples);
// A sine tone at 22050 Hz that fades out over its length.
std::vector<int16_t> FadingTone(double hertz, int samples, int16_t amplitude);

}  // namespace datawriter
