#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ByteReader;

// The coarse voxel shape of a static model (two cells a map cell, five z units a cell), which
// the sun shadows stamp into the occupancy grids of the map blocks. Empty without a raster.
class cStaticModelRaster {
 public:
  static constexpr int kLargestSize = 127;

  // Reads the sizes, the offsets and the cells at the reader's position. Throws
  // "model raster load error: size < 0" for a size of 0 (or one that is negative as a signed
  // number), "model raster load error: size >= 128" for a size above 127 and "invalid model
  // stream" when the record does not fit in the stream.
  void Load(ByteReader& stream);

  bool IsEmpty() const { return cells_.empty(); }
  int SizeX() const { return sizeX_; }
  int SizeY() const { return sizeY_; }
  int SizeZ() const { return sizeZ_; }
  int OffsetX() const { return offsetX_; }
  int OffsetY() const { return offsetY_; }
  int OffsetZ() const { return offsetZ_; }
  // x outermost, then y, then z; the coordinates must lie within the sizes.
  uint8_t Cell(int x, int y, int z) const { return cells_[size_t((x * sizeY_ + y) * sizeZ_ + z)]; }

 private:
  std::vector<uint8_t> cells_;
  int sizeX_ = 0, sizeY_ = 0, sizeZ_ = 0;
  int offsetX_ = 0, offsetY_ = 0, offsetZ_ = 0;
};
