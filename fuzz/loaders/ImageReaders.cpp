// Arbitrary bytes through the image readers: static art, land tiles, texture maps and gumps
// decoded from an entry's bytes, and verdata.mul with its patch records steering the art and
// gump readers to any offset and length of the patch file.
//
// Input: byte 0 chooses the reader, bytes 1-4 its parameters (flags, or a gump's size), the
// rest is the entry or the whole verdata.mul. An empty corpus is first seeded with entries the
// data writer makes, so the search starts from well-formed images.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzCorpus.h"
#include "datawriter/ArtWriter.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/GumpWriter.h"
#include "datawriter/IndexWriter.h"
#include "datawriter/TexmapWriter.h"
#include "datawriter/VerdataWriter.h"
#include "loaders/ArtDecoder.h"
#include "loaders/ArtLoader.h"
#include "loaders/GroundTextures.h"
#include "loaders/GumpDecoder.h"
#include "loaders/GumpLoader.h"
#include "loaders/VerdataLoader.h"

namespace {

enum Reader : uint8_t { kStaticArt, kLandTile, kTexmap, kGump, kVerdata, kReaders };

std::string gFolder;

datawriter::Image16 Sample(int width, int height) {
  datawriter::Image16 image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.At(x, y) = uint16_t((x * 7 + y * 3) % 5 ? 1 + x * 31 + y : 0);
  return image;
}

std::vector<uint8_t> Input(Reader reader, uint32_t parameters, const std::vector<uint8_t>& bytes) {
  datawriter::ByteWriter out;
  out.U8(reader);
  out.U32(parameters);
  out.Bytes(bytes);
  return out.Data();
}

void WriteSeeds(const std::string& corpus) {
  if (!CorpusIsEmpty(corpus)) return;

  std::vector<std::vector<uint8_t>> seeds;
  seeds.push_back(Input(kStaticArt, 3, datawriter::EncodeStaticArt(Sample(20, 30))));
  std::vector<uint8_t> land, texmap;
  datawriter::EncodeLandTile(Sample(44, 44), land);
  seeds.push_back(Input(kLandTile, 0, land));
  int32_t extra = 0;
  datawriter::EncodeTexmap(Sample(64, 64), texmap, extra);
  seeds.push_back(Input(kTexmap, uint32_t(extra), texmap));
  seeds.push_back(Input(kGump, uint32_t(datawriter::GumpExtra(Sample(9, 5))), datawriter::EncodeGump(Sample(9, 5))));
  datawriter::VerdataWriter verdata;
  verdata.Add(4, 0x4001, datawriter::EncodeStaticArt(Sample(6, 4)));
  verdata.Add(12, 1, datawriter::EncodeGump(Sample(3, 3)), datawriter::GumpExtra(Sample(3, 3)));
  verdata.AddRecord(VerdataEntry{12, 2, -1, 0, 0});
  seeds.push_back(Input(kVerdata, 0, verdata.Bytes()));
  for (size_t i = 0; i < seeds.size(); ++i)
    datawriter::WriteFile(corpus + "/seed" + std::to_string(i), seeds[i]);
}

// Small art and gump files whose entries the fuzzed verdata.mul patches.
void OpenFiles() {
  char folder[] = "/tmp/quarn-image-fuzz-XXXXXX";
  if (!mkdtemp(folder)) return;
  gFolder = folder;
  atexit([] { std::filesystem::remove_all(gFolder); });
  datawriter::IndexWriter art, gumps;
  for (uint32_t id = 0x4000; id < 0x4004; ++id) art.Add(id, datawriter::EncodeStaticArt(Sample(5, 5)));
  art.Add(1, std::vector<uint8_t>(2048, 7));
  for (uint32_t id = 0; id < 4; ++id)
    gumps.Add(id, datawriter::EncodeGump(Sample(4, 4)), datawriter::GumpExtra(Sample(4, 4)));
  art.Write(gFolder + "/art.mul", gFolder + "/artidx.mul");
  gumps.Write(gFolder + "/gumpart.mul", gFolder + "/gumpidx.mul");
  pArtLoader.Init(gFolder + "/art.mul", gFolder + "/artidx.mul");
  pGumpLoader.Init(gFolder + "/gumpart.mul", gFolder + "/gumpidx.mul");
}

void Patched(const std::vector<uint8_t>& verdata) {
  std::string path = gFolder + "/verdata.mul";
  datawriter::WriteFile(path, verdata);
  pVerdataLoader.Init(path);
  PixelImage image;
  for (int id = 0x4000; id < 0x4004; ++id) pArtLoader.DecodeStaticArt(id, id & 1, id & 2, image);
  pArtLoader.DecodeGroundArt(1, image);
  for (int id = 0; id < 4; ++id) {
    pGumpLoader.DecodeGump(id, image);
    int width, height;
    pGumpLoader.GetGumpSize(id, width, height);
  }
  pVerdataLoader.DeInit();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i][0] != '-') WriteSeeds((*argv)[i]);
  OpenFiles();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  Reader reader = Reader(data[0] % kReaders);
  uint32_t parameters = uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 24;
  std::vector<uint8_t> bytes(data + 5, data + size);
  PixelImage image, tiled;
  std::string error;
  switch (reader) {
    case kStaticArt:
      DecodeStaticArt(bytes, parameters & 1, parameters & 2, image, error);
      break;
    case kLandTile:
      DecodeLandTile(bytes, image);
      break;
    case kTexmap:
      DecodeGroundTextureBytes(bytes, parameters == 1 ? 128 : 64, image);
      break;
    case kGump:
      if (DecodeGumpBytes(bytes, int(parameters >> 16), int(parameters & 0xFFFF), image, error))
        TileGump(image, int(parameters % 300), int(parameters / 300 % 300), tiled);
      break;
    case kVerdata:
      Patched(bytes);
      break;
    case kReaders:
      break;
  }
  return 0;
}
