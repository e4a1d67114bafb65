/*
 * Gathers terrain cells and statics in memory and lays them out in blocks of 8 x 8 cells. Cells
 * are held row by row over the whole map and regrouped when written, while statics are filed under
 * their block from the start. The loops of MapBytes and the formula of BlockNumber must keep the
 * same block order, down a column first, or terrain and statics would no longer match.
 */
#include "datawriter/MapWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

MapWriter::MapWriter(int widthBlocks, int heightBlocks)
    : width_(widthBlocks),
      height_(heightBlocks),
      cells_(size_t(widthBlocks) * size_t(heightBlocks) * 64),
      statics_(size_t(widthBlocks) * size_t(heightBlocks)) {}

void MapWriter::SetCell(int x, int y, uint16_t tile, int8_t z) { cells_[CellIndex(x, y)] = {tile, z}; }

void MapWriter::AddStatic(int x, int y, int8_t z, uint16_t tile, uint16_t hue) {
  // In a map 4 blocks high, a static at (17, 9) goes to block 2 * 4 + 1 = 9, at (1, 1) inside it.
  statics_[BlockNumber(x, y)].push_back({tile, uint8_t(x % 8), uint8_t(y % 8), z, hue});
}

std::vector<MapWriter::Static> MapWriter::StaticsAt(int x, int y) const {
  std::vector<Static> here;
  for (const Static& s : statics_[BlockNumber(x, y)]) {
    if (s.x == x % 8 && s.y == y % 8) here.push_back(s);
  }
  return here;
}

std::vector<uint8_t> MapWriter::MapBytes() const {
  ByteWriter out;
  for (int bx = 0; bx < width_; ++bx) {
    for (int by = 0; by < height_; ++by) {
      out.U32(0);  // the block header, which readers skip
      for (int cy = 0; cy < 8; ++cy) {
        for (int cx = 0; cx < 8; ++cx) {
          const Cell& cell = cells_[CellIndex(bx * 8 + cx, by * 8 + cy)];
          out.U16(cell.tile);
          out.U8(uint8_t(cell.z));
        }
      }
    }
  }
  return out.Data();
}

IndexWriter MapWriter::Statics() const {
  IndexWriter index;
  // Sized up front so that empty blocks at the end of the map get entries too.
  index.SetCount(uint32_t(statics_.size()));
  for (size_t block = 0; block < statics_.size(); ++block) {
    if (statics_[block].empty()) continue;
    ByteWriter records;
    for (const Static& s : statics_[block]) {
      records.U16(s.tile);
      records.U8(s.x);
      records.U8(s.y);
      records.U8(uint8_t(s.z));
      records.U16(s.hue);
    }
    index.Add(uint32_t(block), records.Data());
  }
  return index;
}

bool MapWriter::Write(const std::string& folder, int mapNumber) const {
  std::string number = std::to_string(mapNumber);
  return WriteFile(folder + "/map" + number + ".mul", MapBytes()) &&
         Statics().Write(folder + "/statics" + number + ".mul", folder + "/staidx" + number + ".mul");
}

}  // namespace datawriter
