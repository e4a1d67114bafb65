#pragma once

#include <cstdint>
#include <string>

#include "BinaryFile.h"
#include "loaders/IndexFile.h"
#include "loaders/MapLoader.h"

// A map over the game's three files: the terrain file (map0.mul), the static index
// (staidx0.mul) and the statics (statics0.mul). Blocks are stored column by column, so the
// block (bx, by) is number bx * height + by in the terrain file and in the index.
class UOMapLoader : public MapLoader {
 public:
  static constexpr uint64_t kBlockBytes = 196;  // a 4-byte header and 64 cells of 3 bytes
  static constexpr uint64_t kStaticBytes = 7;

  // Opens the three files and takes the size from the map's description. Throws cException
  // "Could not load map file: ", "Could not load static file: " or "Could not load static
  // index file: " followed by the path, or "Tried to load unknown map file".
  UOMapLoader(const std::string& mapPath, const std::string& staticsPath, const std::string& indexPath, int mapId);

  int LoadMapBlock(int bx, int by, MapBlockCells& cells) override;
  std::vector<StaticRecord> LoadStatics(int bx, int by) override;

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  bool Contains(int bx, int by) const { return bx >= 0 && bx < width_ && by >= 0 && by < height_; }
  uint64_t BlockNumber(int bx, int by) const { return uint64_t(bx) * uint64_t(height_) + uint64_t(by); }
  bool ReadStaticsRange(int bx, int by, IndexEntry& entry);

  BinaryFile map_;
  BinaryFile statics_;
  cIndexFile index_;
  int width_ = 0;
  int height_ = 0;
};
