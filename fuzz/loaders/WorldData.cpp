// Arbitrary bytes through the readers of the world's files: the map with its statics, the
// tile data, multis, hues, fonts, localised messages, skills, speech keywords and sounds (as
// WAVE images, without an audio device).
//
// Input: byte 0 chooses the reader. Readers of two or three files take their lengths from the
// next u16 values (little-endian) and the files from the rest, in the order the reader opens
// them. The first run writes the demo world's files, in this form, as seeds into the corpus.

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "FuzzCorpus.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/MapsXmlWriter.h"
#include "loaders/ClilocLoader.h"
#include "loaders/FontLoader.h"
#include "loaders/HueLoader.h"
#include "loaders/MapInfo.h"
#include "loaders/MultisLoader.h"
#include "loaders/SkillLoader.h"
#include "loaders/SpeechLoader.h"
#include "loaders/TileDataLoader.h"
#include "loaders/UOMap.h"
#include "sound/SoundLoader.h"
#include "sound/WaveImage.h"

namespace {

enum Reader : uint8_t { kMap, kTileData, kMultis, kHues, kFonts, kCliloc, kSkills, kSpeech, kSounds, kReaders };
constexpr int kMapBlocks = 4;

std::string folder;

std::string File(const char* name) { return folder + "/" + name; }

using Bytes = std::vector<uint8_t>;

// Cuts the input after the selector into `count` files.
std::vector<Bytes> Split(const uint8_t* data, size_t size, size_t count) {
  std::vector<size_t> lengths;
  size_t at = 0;
  for (size_t i = 0; i + 1 < count; ++i, at += 2) lengths.push_back(at + 1 < size ? data[at] | data[at + 1] << 8 : 0);
  std::vector<Bytes> files;
  for (size_t i = 0; i < count; ++i) {
    size_t left = at < size ? size - at : 0;
    size_t length = i + 1 < count ? std::min(lengths[i], left) : left;
    files.emplace_back(data + std::min(at, size), data + std::min(at, size) + length);
    at += length;
  }
  return files;
}

void Write(const char* name, const Bytes& bytes) { datawriter::WriteFile(File(name), bytes); }

void ReadMap(const std::vector<Bytes>& files) {
  Write("map0.mul", files[0]);
  Write("staidx0.mul", files[1]);
  Write("statics0.mul", files[2]);
  UOMapLoader map(File("map0.mul"), File("statics0.mul"), File("staidx0.mul"), 0);
  for (int bx = -1; bx <= kMapBlocks; ++bx) {
    for (int by = -1; by <= kMapBlocks; ++by) {
      MapBlockCells cells;
      map.LoadMapBlock(bx, by, cells);
      for (const StaticRecord& record : map.LoadStatics(bx, by)) {
        if (record.x > 7 || record.y > 7) abort();  // the map buffer indexes its cells with them
      }
    }
  }
}

// The land part is never read: zeros stand in for it.
void ReadTileData(const Bytes& statics) {
  Bytes file(428032, 0);
  file.insert(file.end(), statics.begin(), statics.end());
  Write("tiledata.mul", file);
  cTileDataLoader tiles;
  tiles.Init(File("tiledata.mul"));
  uint32_t last = uint32_t(std::min<size_t>(statics.size() / 1188 * 32 + 64, 1024));
  for (uint32_t id = 0; id < last; ++id) {
    TileDataStaticEntry entry;
    if (tiles.LoadStaticTileData(id, &entry) && entry.name.size() > 20) abort();
  }
}

void ReadPair(Reader reader, const std::vector<Bytes>& files) {
  Write("data.mul", files[1]);
  Write("data.idx", files[0]);
  try {
    if (reader == kMultis) {
      cMultisLoader multis(File("data.mul"), File("data.idx"));
    } else {
      cSkillLoader skills;
      skills.Init(File("data.mul"), File("data.idx"));
    }
  } catch (const cException&) {
    // "multi file too big" is the reader's answer to a long index.
  }
}

// Every image holds the samples of its entry and nothing more.
void ReadSounds(const std::vector<Bytes>& files) {
  Write("soundidx.mul", files[0]);
  Write("sound.mul", files[1]);
  SoundLoader sounds;
  if (!sounds.SoundInit(folder + "/")) return;
  const int32_t last = std::min(sounds.Count(), 4096);
  for (int32_t id = -1; id <= last; ++id) {
    std::vector<uint8_t> image;
    if (!sounds.ReadSoundImage(id, image)) continue;
    if (image.size() < kWaveHeaderSize || image.size() - kWaveHeaderSize + 32 > files[1].size()) abort();
  }
}

// Seeds in the input form above, made from the demo world's files cut to a size worth fuzzing.
void WriteSeeds(const std::string& corpus) {
  datawriter::FileSet world;
  std::string error;
  if (!datawriter::DemoWorld::Build(world, error)) return;
  auto cut = [&](const char* name, size_t size) {
    const Bytes& bytes = world[name];
    return Bytes(bytes.begin(), bytes.begin() + std::min(size, bytes.size()));
  };
  auto seed = [&](const char* name, Reader reader, const std::vector<Bytes>& files) {
    datawriter::ByteWriter out;
    out.U8(reader);
    for (size_t i = 0; i + 1 < files.size(); ++i) out.U16(uint16_t(files[i].size()));
    for (const Bytes& file : files) out.Bytes(file);
    datawriter::WriteFile(corpus + "/seed-" + name, out.Data());
  };
  seed("map", kMap, {cut("map0.mul", kMapBlocks * kMapBlocks * 196), cut("staidx0.mul", 16 * 12), cut("statics0.mul", 4000)});
  const Bytes& tiledata = world["tiledata.mul"];
  seed("tiledata", kTileData, {Bytes(tiledata.begin() + 428032, tiledata.begin() + 428032 + 3 * 1188)});
  seed("multis", kMultis, {world["multi.idx"], world["multi.mul"]});
  seed("hues", kHues, {cut("hues.mul", 10 * 708)});
  seed("fonts", kFonts, {cut("fonts.mul", 40000)});
  seed("cliloc", kCliloc, {world["cliloc.enu"]});
  seed("skills", kSkills, {world["Skills.idx"], world["skills.mul"]});
  seed("speech", kSpeech, {world["Speech.mul"]});
  seed("sounds", kSounds, {world["soundidx.mul"], world["sound.mul"]});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setlocale(LC_ALL, "");
  folder = MakeRunFolder();
  MapInfoEntry map;
  map.width = map.height = kMapBlocks;
  datawriter::WriteMapsXml(File("Maps.xml"), {map});
  pMapInfoLoader.Init(File("Maps.xml"));
  const std::string corpus = CorpusFolder(*argc, *argv);
  if (!corpus.empty()) WriteSeeds(corpus);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Reader reader = Reader(data[0] % kReaders);
  ++data;
  --size;
  Bytes bytes(data, data + size);
  switch (reader) {
    case kMap: ReadMap(Split(data, size, 3)); break;
    case kTileData: ReadTileData(bytes); break;
    case kMultis:
    case kSkills: ReadPair(reader, Split(data, size, 2)); break;
    case kHues: cHueLoader().Read(bytes); break;
    case kFonts: cFontLoader().Read(bytes); break;
    case kCliloc: cClilocLoader().Read(bytes); break;
    case kSpeech: cSpeechLoader().Read(bytes); break;
    case kSounds: ReadSounds(Split(data, size, 2)); break;
    default: break;
  }
  return 0;
}
