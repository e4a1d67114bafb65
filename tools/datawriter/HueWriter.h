#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace datawriter {

// One hue as hues.mul holds it: 32 colours from darkest to brightest, a start and an end colour.
struct HueRecord {
  uint16_t colors[32] = {};
  uint16_t start = 0;
  uint16_t end = 0;
  std::string name;
};

// hues.mul: blocks of a 4-byte header and 8 hues, up to the block of the highest hue number;
// hues that were not set are all zeros.
class HueWriter {
 public:
  // Hue numbers start at 1.
  void Set(int hue, const HueRecord& record) { hues_[hue] = record; }
  std::vector<uint8_t> Bytes() const;
  bool Write(const std::string& path) const;

 private:
  std::map<int, HueRecord> hues_;
};

}  // namespace datawriter
