#pragma once

#include "datawriter/TileDataWriter.h"
#include "loaders/MapLoader.h"
#include "loaders/TileDataLoader.h"
#include "support/ScratchDir.h"

#include <map>
#include <utility>
#include <vector>

// A map held in memory, in world cells, standing in for the map's files while a test runs.
class FakeMap : public MapLoader {
 public:
  FakeMap(int widthBlocks, int heightBlocks)
      : width_(widthBlocks), height_(heightBlocks), cells_(size_t(widthBlocks) * heightBlocks * 64) {
    // The loader found here comes back in the destructor, so nested maps must be destroyed in
    // reverse order of their making.
    previous_ = pMapLoader;
    pMapLoader = this;
  }
  ~FakeMap() override { pMapLoader = previous_; }

  // The cell must lie inside the map, as the index is not checked.
  void SetCell(int x, int y, uint16_t tile, int8_t z) { cells_[CellIndex(x, y)] = {tile, z}; }
  void Fill(uint16_t tile, int8_t z) {
    for (MapCell& cell : cells_) cell = {tile, z};
  }
  void AddStatic(int x, int y, int8_t z, uint16_t tile, uint16_t hue = 0) {
    AddRecord(x / 8, y / 8, {tile, uint8_t(x & 7), uint8_t(y & 7), z, hue, 0});
  }
  // A record as a damaged statics file may hold it.
  void AddRecord(int bx, int by, StaticRecord record) {
    // The index is the record's place in its block's list, whatever the caller had put there: the
    // first is 0, the next 1.
    auto& list = statics_[{bx, by}];
    record.index = int32_t(list.size());
    list.push_back(record);
  }

  int LoadMapBlock(int bx, int by, MapBlockCells& cells) override {
    // Cleared first, so that a block outside the map yields zeroed cells along with the count 0.
    cells = MapBlockCells{};
    if (bx < 0 || by < 0 || bx >= width_ || by >= height_) return 0;
    for (int i = 0; i < 64; ++i) cells[i] = cells_[CellIndex(bx * 8 + i % 8, by * 8 + i / 8)];
    return 64;
  }
  std::vector<StaticRecord> LoadStatics(int bx, int by) override {
    auto found = statics_.find({bx, by});
    return found == statics_.end() ? std::vector<StaticRecord>{} : found->second;
  }

 private:
  // Rows run across the whole map, not block by block: with 8 blocks of width, cell (9, 1) is 1 *
  // 64 + 9 = 73.
  size_t CellIndex(int x, int y) const { return size_t(y) * width_ * 8 + x; }

  int width_, height_;
  std::vector<MapCell> cells_;
  std::map<std::pair<int, int>, std::vector<StaticRecord>> statics_;
  MapLoader* previous_ = nullptr;
};

// tiledata.mul with the given static records, open in the tile-data loader for one test.
class ScopedTileData {
 public:
  void Set(uint32_t id, uint32_t flags, uint8_t height) {
    TileDataStaticEntry entry;
    entry.flags = flags;
    entry.height = height;
    writer_.SetStatic(id, entry);
  }
  // Call after the last Set: entries set later do not reach the file already written.
  void Open() {
    writer_.Write(scratch_.File("tiledata.mul"));
    pTileDataLoader.Init(scratch_.File("tiledata.mul"));
  }
  ~ScopedTileData() { pTileDataLoader.DeInit(); }

 private:
  testsupport::ScratchDir scratch_;
  datawriter::TileDataWriter writer_;
};
