/*
 * Packs pictures into art.mul with its index artidx.mul. The command reads the numbered images,
 * EncodeArt picks the land or static format by number, and an IndexWriter gathers the entries. A
 * picture that cannot be encoded ends the command before either file is written.
 */
#include "datawriter/ArtWriter.h"

#include <cstdio>

#include "datawriter/ByteWriter.h"
#include "datawriter/IndexWriter.h"

namespace datawriter {

// Writes only the pixels inside the diamond: row 0 is x 21 and 22, rows 21 and 22 are all 44. On a
// wrong size, out stays untouched.
bool EncodeLandTile(const Image16& diamond, std::vector<uint8_t>& out) {
  if (diamond.width != 44 || diamond.height != 44) return false;
  ByteWriter bytes;
  for (int r = 0; r < 44; ++r) {
    int start = r < 22 ? 21 - r : r - 22;
    int count = r < 22 ? 2 * r + 2 : 2 * (44 - r);
    for (int i = 0; i < count; ++i) bytes.U16(diamond.At(start + i, r));
  }
  while (bytes.Size() < 2048) bytes.U8(0);
  out = bytes.Data();
  return true;
}

std::vector<uint8_t> EncodeStaticArt(const Image16& image) {
  ByteWriter runs;
  std::vector<uint16_t> rowPositions;
  for (int y = 0; y < image.height; ++y) {
    // Counted in u16 units from the end of the position table, which is why the runs are gathered
    // separately first.
    rowPositions.push_back(uint16_t(runs.Size() / 2));
    int x = 0;  // where the previous run ended
    for (int start = 0; start < image.width;) {
      if (image.At(start, y) == 0) {
        ++start;
        continue;
      }
      int end = start;
      while (end < image.width && image.At(end, y) != 0) ++end;
      runs.U16(uint16_t(start - x));
      runs.U16(uint16_t(end - start));
      for (int i = start; i < end; ++i) runs.U16(image.At(i, y));
      x = start = end;
    }
    // A pair of zeros ends the row; an empty row consists of it alone.
    runs.U16(0);
    runs.U16(0);
  }
  ByteWriter entry;
  entry.U32(0);
  entry.U16(uint16_t(image.width));
  entry.U16(uint16_t(image.height));
  for (uint16_t position : rowPositions) entry.U16(position);
  entry.Bytes(runs.Data());
  return entry.Data();
}

bool EncodeArt(int id, const Image16& image, std::vector<uint8_t>& out) {
  if (id >= 0x4000) {
    out = EncodeStaticArt(image);
    return true;
  }
  if (EncodeLandTile(image, out)) return true;
  fprintf(stderr, "land tile %d: the image must be 44 x 44\n", id);
  return false;
}

// Returns 2 without arguments, 1 on failure and 0 on success. The first argument is the output
// folder.
int RunArtCommand(const std::vector<std::string>& args) {
  std::vector<IdImage> images;
  if (args.empty()) return 2;
  if (!ReadIdImages(args, 1, images)) return 1;
  IndexWriter art;
  for (const IdImage& item : images) {
    std::vector<uint8_t> entry;
    if (!EncodeArt(item.id, item.image, entry)) return 1;
    art.Add(uint32_t(item.id), entry);
  }
  return art.Write(args[0] + "/art.mul", args[0] + "/artidx.mul") ? 0 : 1;
}

}  // namespace datawriter
