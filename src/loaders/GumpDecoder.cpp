/*
 * Expands the run-length rows of a gump into an RGBA buffer, and repeats a decoded gump over a
 * larger area. Decoding reads the whole row table first and then seeks to each row, so rows may
 * lie in any order or share the same runs. Failure part-way leaves the rows decoded so far in the
 * output, so the caller has to discard it.
 */
#include "loaders/GumpDecoder.h"

#include "ByteReader.h"
#include "loaders/Color16.h"

namespace {

bool Fail(std::string& error, const std::string& reason) {
  error = reason;
  return false;
}

bool DecodeRow(ByteReader& reader, int width, uint32_t* row) {
  int filled = 0;
  while (filled < width) {
    uint32_t run = reader.U32();
    if (reader.Failed()) return false;
    int count = int(run >> 16);
    // The check comes before the write and keeps a run inside its row: with width 44 and 40 pixels
    // filled, a count of 5 is refused. A count of 0 fills nothing but still uses up four bytes, so
    // the loop ends at the latest with the entry.
    if (count > width - filled) return false;
    uint32_t color = Color16To32(uint16_t(run & 0xFFFF));
    for (int i = 0; i < count; ++i) row[filled + i] = color;
    filled += count;
  }
  return true;
}

}  // namespace

bool DecodeGumpBytes(const std::vector<uint8_t>& entry, int width, int height, PixelImage& out, std::string& error) {
  if (width < 0 || height < 0 || width > kMaxGumpSize || height > kMaxGumpSize)
    return Fail(error, "size " + std::to_string(width) + " x " + std::to_string(height));
  ByteReader reader(entry);
  std::vector<uint32_t> rowPositions(static_cast<size_t>(height));
  for (uint32_t& position : rowPositions) position = reader.U32();
  if (reader.Failed()) return Fail(error, "row table cut off");

  out.Allocate(PowerOfTwoAtLeast(width, 1), PowerOfTwoAtLeast(height, 1));
  out.imageWidth = width;
  out.imageHeight = height;
  for (int y = 0; y < height; ++y) {
    // Positions count from the entry's start, table included: for 10 rows the table takes 40
    // bytes, so a row right behind it has position 10.
    if (!reader.Seek(4 * size_t(rowPositions[size_t(y)])))
      return Fail(error, "row " + std::to_string(y) + " starts past the entry");
    if (!DecodeRow(reader, width, &out.At(0, y)))
      return Fail(error, "row " + std::to_string(y) + " runs past the entry or its width");
  }
  return true;
}

bool TileGump(const PixelImage& gump, int width, int height, PixelImage& out) {
  if (gump.imageWidth < 1 || gump.imageHeight < 1) return false;
  if (width < 1) width = gump.imageWidth;
  if (height < 1) height = gump.imageHeight;
  if (width > kMaxTiledGumpSize || height > kMaxTiledGumpSize) return false;
  out.Allocate(PowerOfTwoAtLeast(width, 64), PowerOfTwoAtLeast(height, 64));
  out.imageWidth = width;
  out.imageHeight = height;
  // The remainder uses the image size, not the buffer size, so padding is not repeated: with a
  // gump 10 wide, column 23 takes column 3.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.At(x, y) = gump.At(x % gump.imageWidth, y % gump.imageHeight);
  return true;
}
