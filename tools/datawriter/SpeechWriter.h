#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace datawriter {

// Speech.mul, the one big-endian file of the game: records {u16 group, u16 length, text}.
class SpeechWriter {
 public:
  void Add(uint16_t group, const std::string& keyword) { keywords_.emplace_back(group, keyword); }
  std::vector<uint8_t> Bytes() const;
  bool Write(const std::string& path) const;

 private:
  std::vector<std::pair<uint16_t, std::string>> keywords_;
};

}  // namespace datawriter
