#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loaders/IndexFile.h"

namespace datawriter {

// A data file and its index of 12-byte records, built together in memory. Ids that are
// never given data stay absent (offset and length -1).
class IndexWriter {
 public:
  static const IndexEntry kAbsent;

  // Appends the bytes to the data file and points entry id at them.
  void Add(uint32_t id, const std::vector<uint8_t>& data, int32_t extra = 0);
  // Sets an entry as given, also one that points anywhere (for damaged files).
  void SetEntry(uint32_t id, const IndexEntry& entry);
  // Grows the index to at least count entries.
  void SetCount(uint32_t count);

  uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }
  std::vector<uint8_t> IndexBytes() const;
  const std::vector<uint8_t>& DataBytes() const { return data_; }
  bool Write(const std::string& dataPath, const std::string& indexPath) const;

 private:
  std::vector<IndexEntry> entries_;
  std::vector<uint8_t> data_;
};

}  // namespace datawriter
