#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One terrain cell of a map block.
struct MapCell {
  uint16_t tile = 0;
  int8_t z = 0;
};

// The 64 cells of a block; the cell (x, y) is y * 8 + x.
using MapBlockCells = std::array<MapCell, 64>;

// One static object of a block, as handed to the map buffer.
struct StaticRecord {
  uint16_t tile;
  uint8_t x;  // cell inside the block, 0-7
  uint8_t y;  // 0-7
  int8_t z;
  uint16_t hue;
  int32_t index;  // position in the block's list, from 0
};

// Reads the terrain and the statics of one map by block. Deleting a loader through this
// interface closes its files.
class MapLoader {
 public:
  virtual ~MapLoader() = default;

  // The block's 64 cells and 64; a block outside the map (or that the file does not hold)
  // gives 64 zero cells and 0.
  virtual int LoadMapBlock(int bx, int by, MapBlockCells& cells) = 0;
  // The block's statics in file order; empty for a block outside the map or without statics.
  virtual std::vector<StaticRecord> LoadStatics(int bx, int by) = 0;
};

// The loader of the current map: made by Game::LoadData, replaced on a map change.
extern MapLoader* pMapLoader;
