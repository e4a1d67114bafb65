/*
 * Encodes square images as texture-map entries and runs the command that stores them. All images
 * are read and encoded before anything is written, so one of the wrong size ends the command with
 * neither file touched.
 */
#include "datawriter/TexmapWriter.h"

#include <cstdio>

#include "datawriter/ByteWriter.h"
#include "datawriter/IndexWriter.h"

namespace datawriter {

bool EncodeTexmap(const Image16& image, std::vector<uint8_t>& out, int32_t& extra) {
  if (image.width != image.height || (image.width != 64 && image.width != 128)) return false;
  ByteWriter bytes;
  for (uint16_t color : image.colors) bytes.U16(color);
  out = bytes.Data();
  extra = image.width == 128 ? 1 : 0;
  return true;
}

int RunTexmapsCommand(const std::vector<std::string>& args) {
  std::vector<IdImage> images;
  // 2 makes main print the usage, while 1 reports a failure. The first argument is the output
  // folder, the images follow it.
  if (args.empty()) return 2;
  if (!ReadIdImages(args, 1, images)) return 1;
  IndexWriter texmaps;
  for (const IdImage& item : images) {
    std::vector<uint8_t> entry;
    int32_t extra = 0;
    if (!EncodeTexmap(item.image, entry, extra)) {
      fprintf(stderr, "texture %d: the image must be 64 x 64 or 128 x 128\n", item.id);
      return 1;
    }
    texmaps.Add(uint32_t(item.id), entry, extra);
  }
  return texmaps.Write(args[0] + "/texmaps.mul", args[0] + "/texidx.mul") ? 0 : 1;
}

}  // namespace datawriter
