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
  if (args.empty()) return 2;
  IndexWriter texmaps;
  for (size_t i = 1; i < args.size(); ++i) {
    int id = 0;
    Image16 image;
    std::string error;
    std::vector<uint8_t> entry;
    int32_t extra = 0;
    if (!ParseIdAndImage(args[i], id, image, error)) {
      fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    if (!EncodeTexmap(image, entry, extra)) {
      fprintf(stderr, "texture %d: the image must be 64 x 64 or 128 x 128\n", id);
      return 1;
    }
    texmaps.Add(uint32_t(id), entry, extra);
  }
  return texmaps.Write(args[0] + "/texmaps.mul", args[0] + "/texidx.mul") ? 0 : 1;
}

}  // namespace datawriter
