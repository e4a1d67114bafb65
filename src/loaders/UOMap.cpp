/*
 * Serves the terrain and the statics of one 8 x 8 block at a time, reading from disk on every call
 * and keeping no block. The constructor fixes the size of the block grid, and both loaders test a
 * block against it before computing a file position. Statics take two steps: the index entry gives
 * a checked byte range, then the records in that range are decoded. Once constructed, the loader
 * meets bad file data with empty or shorter results.
 */
#include "loaders/UOMap.h"

#include <limits>
#include <vector>

#include "ByteReader.h"
#include "Exceptions.h"
#include "Logger.h"
#include "loaders/MapInfo.h"

UOMapLoader::UOMapLoader(const std::string& mapPath, const std::string& staticsPath, const std::string& indexPath,
                         int mapId) {
  if (!map_.Open(mapPath)) THROWEXCEPTION("Could not load map file: " + mapPath);
  if (!statics_.Open(staticsPath)) THROWEXCEPTION("Could not load static file: " + staticsPath);
  if (!index_.Open(indexPath)) THROWEXCEPTION("Could not load static index file: " + indexPath);
  const MapInfoEntry* info = pMapInfoLoader.GetMapInfo(mapId);
  if (!info) THROWEXCEPTION("Tried to load unknown map file");
  width_ = info->width;
  height_ = info->height;
  // Byte offsets of a larger map would wrap around and read other blocks' cells.
  if (width_ > 0 && height_ > 0 && uint64_t(width_) * uint64_t(height_) > UINT64_MAX / kBlockBytes) {
    pLog.Write("Map %d of %d x %d blocks does not fit in a file: its blocks are left empty", mapId, width_, height_);
    // With both sizes 0, Contains refuses every block, so no offset is computed from them.
    width_ = height_ = 0;
  }
}

int UOMapLoader::LoadMapBlock(int bx, int by, MapBlockCells& cells) {
  // Reset first, so that a return of 0 leaves default cells and not those of a block loaded
  // earlier.
  cells.fill(MapCell());
  if (!Contains(bx, by)) return 0;
  std::vector<uint8_t> bytes;
  // With a height of 512, block (2,3) is number 1027 and starts at byte 201292.
  if (!map_.ReadAt(BlockNumber(bx, by) * kBlockBytes, kBlockBytes, bytes)) {
    pLog.Write("Map block %d,%d lies beyond the end of %s", bx, by, map_.Path().c_str());
    return 0;
  }
  ByteReader reader(bytes);
  reader.Skip(4);
  for (MapCell& cell : cells) {
    cell.tile = reader.U16();
    cell.z = reader.S8();
  }
  return 64;
}

// The index entry of a block whose statics lie wholly inside the statics file.
bool UOMapLoader::ReadStaticsRange(int bx, int by, IndexEntry& entry) {
  uint64_t number = BlockNumber(bx, by);
  // The range test comes before the cast, which could otherwise turn a large number into another
  // block's.
  if (number > uint64_t(std::numeric_limits<int32_t>::max()) || !index_.Read(int32_t(number), entry)) {
    pLog.Write("Static index of block %d,%d lies beyond the end of %s", bx, by, index_.Path().c_str());
    return false;
  }
  // A block without statics is no error, so nothing is logged.
  if (entry.IsAbsent() || entry.length == -1) return false;
  // Signs are tested before the casts: offset -1 with length 2 would wrap to a sum of 1 and pass.
  if (entry.offset < 0 || entry.length < 0 || uint64_t(entry.offset) + uint64_t(entry.length) > statics_.Size()) {
    pLog.Write("Statics of block %d,%d (offset %d, length %d) lie outside %s", bx, by, entry.offset, entry.length,
               statics_.Path().c_str());
    return false;
  }
  return true;
}

std::vector<StaticRecord> UOMapLoader::LoadStatics(int bx, int by) {
  std::vector<StaticRecord> records;
  IndexEntry entry;
  if (!Contains(bx, by) || !ReadStaticsRange(bx, by, entry)) return records;
  // The division drops a partial record at the end: a length of 20 gives 2 records, 14 bytes.
  uint64_t count = uint64_t(entry.length) / kStaticBytes;
  std::vector<uint8_t> bytes;
  if (!statics_.ReadAt(uint64_t(entry.offset), count * kStaticBytes, bytes)) return records;
  ByteReader reader(bytes);
  records.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    StaticRecord record;
    record.tile = reader.U16();
    record.x = reader.U8();
    record.y = reader.U8();
    record.z = reader.S8();
    record.hue = reader.U16();
    // The map buffer indexes its 8 x 8 cell arrays with x and y.
    if (record.x > 7 || record.y > 7) {
      pLog.Write("Static %u of block %d,%d lies outside its block (%u,%u) in %s", unsigned(i), bx, by, record.x,
                 record.y, statics_.Path().c_str());
      continue;
    }
    // Counts kept records only: when the second of three is dropped, the third gets index 1.
    record.index = static_cast<int32_t>(records.size());
    records.push_back(record);
  }
  return records;
}
