/*
 * Lays the file out as a zeroed buffer and copies each record that was set to its place.
 */
#include "datawriter/TileDataWriter.h"

#include <algorithm>

#include "datawriter/ByteWriter.h"

namespace datawriter {

namespace {

std::vector<uint8_t> Record(const TileDataStaticEntry& entry) {
  ByteWriter out;
  out.U32(entry.flags);
  out.U8(entry.weight);
  out.U8(entry.layer);
  out.FixedString("", 3);
  out.U8(entry.quantity);
  out.U16(entry.animation);
  out.U8(0);
  out.U8(entry.hue);
  out.U16(0);
  out.U8(entry.height);
  out.FixedString(entry.name, 20);
  return out.Data();
}

}  // namespace

std::vector<uint8_t> TileDataWriter::Bytes() const {
  size_t size = kLandBytes;
  // The map is sorted, so its last key is the highest id. Groups hold 32 records: id 33 needs two
  // groups, 2 * 1188 = 2376 bytes after the land part.
  if (!statics_.empty()) size = (statics_.rbegin()->first / 32 + 1) * 1188 + kLandBytes;
  // The larger size wins, so a high id still has its room.
  if (fullSize_) size = std::max(size, kFullBytes);
  std::vector<uint8_t> bytes(size, 0);
  for (const auto& [id, entry] : statics_) {
    std::vector<uint8_t> record = Record(entry);
    std::copy(record.begin(), record.end(), bytes.begin() + cTileDataLoader::StaticRecordOffset(id));
  }
  return bytes;
}

bool TileDataWriter::Write(const std::string& path) const { return WriteFile(path, Bytes()); }

}  // namespace datawriter
