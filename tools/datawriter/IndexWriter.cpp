/*
 * Collects blocks of data back to back in one buffer while an index records where each lies, then
 * writes both. Add goes through SetEntry and that through SetCount, so ids may arrive in any
 * order.
 */
#include "datawriter/IndexWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

const IndexEntry IndexWriter::kAbsent = {-1, -1, 0};

void IndexWriter::Add(uint32_t id, const std::vector<uint8_t>& data, int32_t extra) {
  IndexEntry entry;
  // Taken before the append: after a first block of 10 bytes the next gets offset 10. Adding an id
  // again repoints its entry and leaves the old bytes in the buffer.
  entry.offset = static_cast<int32_t>(data_.size());
  entry.length = static_cast<int32_t>(data.size());
  entry.extra = extra;
  data_.insert(data_.end(), data.begin(), data.end());
  SetEntry(id, entry);
}

void IndexWriter::SetEntry(uint32_t id, const IndexEntry& entry) {
  SetCount(id + 1);
  entries_[id] = entry;
}

void IndexWriter::SetCount(uint32_t count) {
  if (entries_.size() < count) entries_.resize(count, kAbsent);
}

std::vector<uint8_t> IndexWriter::IndexBytes() const {
  ByteWriter out;
  for (const IndexEntry& entry : entries_) {
    out.S32(entry.offset);
    out.S32(entry.length);
    out.S32(entry.extra);
  }
  return out.Data();
}

bool IndexWriter::Write(const std::string& dataPath, const std::string& indexPath) const {
  return WriteFile(dataPath, data_) && WriteFile(indexPath, IndexBytes());
}

}  // namespace datawriter
