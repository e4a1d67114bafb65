#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/IndexWriter.h"

namespace datawriter {

// The three files of one map: map<N>.mul, staidx<N>.mul and statics<N>.mul. Cells and statics
// are given in world cells; blocks are stored column by column, as the game stores them.
class MapWriter {
 public:
  MapWriter(int widthBlocks, int heightBlocks);

  void SetCell(int x, int y, uint16_t tile, int8_t z);
  uint16_t Tile(int x, int y) const { return cells_[CellIndex(x, y)].tile; }
  int8_t Z(int x, int y) const { return cells_[CellIndex(x, y)].z; }
  void AddStatic(int x, int y, int8_t z, uint16_t tile, uint16_t hue = 0);
  struct Static {
    uint16_t tile;
    uint8_t x, y;  // inside the block
    int8_t z;
    uint16_t hue;
  };
  // The statics at the cell, in the order they were added.
  std::vector<Static> StaticsAt(int x, int y) const;

  int WidthCells() const { return width_ * 8; }
  int HeightCells() const { return height_ * 8; }

  std::vector<uint8_t> MapBytes() const;
  // The statics file and its index; a block without statics has the length -1.
  IndexWriter Statics() const;
  // Writes map<N>.mul, staidx<N>.mul and statics<N>.mul into the folder.
  bool Write(const std::string& folder, int mapNumber) const;

 private:
  struct Cell {
    uint16_t tile = 0;
    int8_t z = 0;
  };
  size_t BlockNumber(int x, int y) const { return size_t(x / 8) * size_t(height_) + size_t(y / 8); }
  size_t CellIndex(int x, int y) const { return size_t(y) * size_t(width_ * 8) + size_t(x); }

  int width_;
  int height_;
  std::vector<Cell> cells_;
  std::vector<std::vector<Static>> statics_;  // by block number
};

}  // namespace datawriter
