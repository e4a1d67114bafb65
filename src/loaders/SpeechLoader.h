#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One speech keyword and the group it belongs to.
struct SpeechEntry {
  std::string text;
  uint16_t group = 0;
};

// The speech keywords of Speech.mul, in file order.
class cSpeechLoader {
 public:
  virtual ~cSpeechLoader() = default;

  // Names the file on standard output, then reads prefix + "Speech.mul" in place of what an
  // earlier Init read. A missing file only logs "Warning: Couldn't open Speech file".
  void Init(const std::string& prefix);
  // Appends the records of the bytes of a speech file (big-endian) to the keywords.
  void Read(const std::vector<uint8_t>& bytes);
  void DeInit() { entries_.clear(); }

  const std::vector<SpeechEntry>& Entries() const { return entries_; }

 private:
  std::vector<SpeechEntry> entries_;
};

extern cSpeechLoader pSpeechLoader;
