#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/IndexWriter.h"

namespace datawriter {

// One part record of multi.mul as the file holds it.
struct MultiPartRecord {
  uint16_t tile;
  int16_t x;
  int16_t y;
  int16_t z;
  uint32_t flags = 1;  // 1: a part the game shows
};

// multi.mul and multi.idx.
class MultiWriter {
 public:
  void Add(uint32_t id, const std::vector<MultiPartRecord>& parts);
  IndexWriter& Index() { return index_; }
  bool Write(const std::string& dataPath, const std::string& indexPath) const { return index_.Write(dataPath, indexPath); }

  static std::vector<uint8_t> Encode(const std::vector<MultiPartRecord>& parts);

 private:
  IndexWriter index_;
};

}  // namespace datawriter
