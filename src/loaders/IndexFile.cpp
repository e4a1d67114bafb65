/*
 * Reads index records on demand by computing their place from the id, so only the record count is
 * kept in memory.
 */
#include "loaders/IndexFile.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "ByteReader.h"

IndexEntry IndexEntry::Read(ByteReader& reader) {
  IndexEntry entry;
  entry.offset = reader.S32();
  entry.length = reader.S32();
  entry.extra = reader.S32();
  return entry;
}

bool cIndexFile::Open(const std::string& path) {
  count_ = 0;
  if (!file_.Open(path)) return false;
  uint64_t entries = file_.Size() / IndexEntry::kSize;
  // The division drops a partial record: 30 bytes give 2 entries. The cap keeps the count within
  // the signed ids.
  count_ = static_cast<int32_t>(std::min<uint64_t>(entries, std::numeric_limits<int32_t>::max()));
  return true;
}

void cIndexFile::Close() {
  file_.Close();
  count_ = 0;
}

bool cIndexFile::Read(int32_t id, IndexEntry& entry) {
  entry = IndexEntry();
  if (id < 0 || id >= count_) return false;
  std::vector<uint8_t> bytes;
  // Widening the id first keeps the product from wrapping at 32 bits, which would happen for ids
  // above 357913941.
  if (!file_.ReadAt(uint64_t(id) * IndexEntry::kSize, IndexEntry::kSize, bytes)) return false;
  ByteReader reader(bytes);
  entry = IndexEntry::Read(reader);
  return true;
}
