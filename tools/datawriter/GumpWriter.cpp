/*
 * Encodes images as gump entries and writes them, with their sizes as index extras, to the gump
 * files.
 */
#include "datawriter/GumpWriter.h"

#include "datawriter/ByteWriter.h"
#include "datawriter/IndexWriter.h"

namespace datawriter {

std::vector<uint8_t> EncodeGump(const Image16& image) {
  ByteWriter runs;
  std::vector<uint32_t> rowPositions;
  for (int y = 0; y < image.height; ++y) {
    // Runs start behind the row table, hence the added height: in an image of two rows whose first
    // is a single run, the rows start at 2 and 3.
    rowPositions.push_back(uint32_t(image.height + runs.Size() / 4));
    for (int x = 0; x < image.width;) {
      int end = x;
      while (end < image.width && end - x < 0xFFFF && image.At(end, y) == image.At(x, y)) ++end;
      // The count has only the upper 16 bits, so a run stops at 0xFFFF pixels and a longer one
      // goes on in the next word.
      runs.U32(uint32_t(image.At(x, y)) | uint32_t(end - x) << 16);
      x = end;
    }
  }
  ByteWriter entry;
  for (uint32_t position : rowPositions) entry.U32(position);
  entry.Bytes(runs.Data());
  return entry.Data();
}

int32_t GumpExtra(const Image16& image) { return int32_t(uint32_t(image.width) << 16 | uint32_t(image.height)); }

int RunGumpsCommand(const std::vector<std::string>& args) {
  std::vector<IdImage> images;
  // Returns 2 without an output directory and 1 when reading or writing fails.
  if (args.empty()) return 2;
  if (!ReadIdImages(args, 1, images)) return 1;
  IndexWriter gumps;
  for (const IdImage& item : images) gumps.Add(uint32_t(item.id), EncodeGump(item.image), GumpExtra(item.image));
  return gumps.Write(args[0] + "/gumpart.mul", args[0] + "/gumpidx.mul") ? 0 : 1;
}

}  // namespace datawriter
