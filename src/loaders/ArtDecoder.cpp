/*
 * Decodes land tiles and static art from bytes in memory. A land tile is a fixed run of colours,
 * unpacked into a diamond and then resampled to a square; static art goes through a row table,
 * each row being a list of skip and count pairs. Static decoding can fail after the buffer has
 * been allocated and partly filled, so the output counts only when the result is true.
 */
#include "loaders/ArtDecoder.h"

#include "ByteReader.h"
#include "loaders/Color16.h"

namespace {

// First column and width of diamond row r.
int DiamondRowStart(int r) { return r < 22 ? 21 - r : r - 22; }
// Rows 21 and 22 both span the full 44 columns; all the widths add up to the 1012 colours of a
// tile.
int DiamondRowWidth(int r) { return r < 22 ? 2 * r + 2 : 2 * (44 - r); }

bool Fail(std::string& error, const std::string& reason) {
  error = reason;
  return false;
}

void ClearFrame(PixelImage& image) {
  // The image occupies the last rows of the buffer: 44 rows in a buffer of 64 start at row 20, and
  // that row holds the bottom or top edge of the frame, not row 0.
  int top = image.height - image.imageHeight;
  for (int y = 0; y < image.height; ++y) {
    image.At(0, y) = 0;
    image.At(image.imageWidth - 1, y) = 0;
  }
  for (int x = 0; x < image.imageWidth; ++x) {
    image.At(x, top) = 0;
    image.At(x, image.height - 1) = 0;
  }
}

// One row's runs into `row`: false when they leave the entry or the image width.
bool DecodeRow(ByteReader& reader, int width, uint32_t* row) {
  int x = 0;
  for (;;) {
    int skip = reader.U16();
    int count = reader.U16();
    if (reader.Failed()) return false;
    // Only a pair of zeros ends the row; a count of 0 after a real skip just moves x on.
    if (skip == 0 && count == 0) return true;
    x += skip;
    if (x + count > width) return false;
    // The loop below reads the raw bytes without checks of its own, so the whole run must lie
    // inside the entry.
    if (!reader.Has(2 * size_t(count))) return false;
    const uint8_t* colors = reader.Here();
    for (int i = 0; i < count; ++i) row[x + i] = Color16To32(uint16_t(colors[2 * i] | colors[2 * i + 1] << 8));
    reader.Skip(2 * size_t(count));
    x += count;
  }
}

}  // namespace

bool DecodeLandTile(const std::vector<uint8_t>& bytes, PixelImage& out) {
  // Checked once here because the colour reads below do not test for failure.
  if (bytes.size() < kLandTileBytes) return false;
  uint32_t diamond[kLandTileSize][kLandTileSize] = {};
  ByteReader reader(bytes);
  for (int r = 0; r < kLandTileSize; ++r)
    for (int i = 0; i < DiamondRowWidth(r); ++i) diamond[r][DiamondRowStart(r) + i] = Color16To32Opaque(reader.U16());

  out.Allocate(kLandTileSize, kLandTileSize);
  out.imageWidth = out.imageHeight = 0;
  for (int y = 0; y < kLandTileSize; ++y) {
    for (int x = 0; x < kLandTileSize; ++x) {
      // Rounding down above the anti-diagonal and up below it keeps every pixel inside the diamond.
      bool upper = x + y <= 42;
      // Pixel (0, 0) takes row 0, column 21; pixel (43, 0) has the sum 43 and takes row 22, column
      // 43, the diamond's right corner.
      int row = upper ? (x + y) / 2 : (x + y + 1) / 2;
      int column = upper ? (43 + x - y) / 2 : (44 + x - y) / 2;
      out.At(x, y) = diamond[row][column];
    }
  }
  return true;
}

bool DecodeStaticArt(const std::vector<uint8_t>& entry, bool powerOfTwo, bool clearBorder, PixelImage& out,
                     std::string& error) {
  ByteReader reader(entry);
  reader.Skip(4);
  int width = reader.U16();
  int height = reader.U16();
  if (reader.Failed()) return Fail(error, "header cut off");
  if (width == 0 || height == 0 || width > kMaxStaticArtSize || height > kMaxStaticArtSize)
    return Fail(error, "size " + std::to_string(width) + " x " + std::to_string(height));
  std::vector<uint16_t> rowPositions(static_cast<size_t>(height));
  for (uint16_t& position : rowPositions) position = reader.U16();
  if (reader.Failed()) return Fail(error, "row table cut off");

  out.Allocate(powerOfTwo ? PowerOfTwoAtLeast(width, 64) : width, powerOfTwo ? PowerOfTwoAtLeast(height, 64) : height);
  out.imageWidth = width;
  out.imageHeight = height;
  // Row positions count 16-bit units from the end of the row table: with height 44 the runs begin
  // at byte 96, and position 10 means byte 116.
  const size_t runs = 8 + 2 * size_t(height);
  for (int y = 0; y < height; ++y) {
    if (!reader.Seek(runs + 2 * size_t(rowPositions[size_t(y)])))
      return Fail(error, "row " + std::to_string(y) + " starts past the entry");
    if (!DecodeRow(reader, width, &out.At(0, out.height - 1 - y)))
      return Fail(error, "row " + std::to_string(y) + " runs past the entry or the image width");
  }
  // The frame is cleared last, since decoding the rows would paint over it.
  if (clearBorder) ClearFrame(out);
  return true;
}
