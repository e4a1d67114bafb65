// Decoding game images from their files: 10,000 static art tiles and 2,000 gumps, in pixels per
// second, beside a plain copy of the same number of entry bytes as the bound.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "datawriter/ArtWriter.h"
#include "datawriter/GumpWriter.h"
#include "datawriter/IndexWriter.h"
#include "loaders/ArtLoader.h"
#include "loaders/GumpLoader.h"
#include "support/ScratchDir.h"

namespace {

constexpr int kArtCount = 10000;
constexpr int kGumpCount = 2000;

// Item-like art: an opaque blob with ragged transparent edges, 44 x 44 to 64 x 88 pixels.
datawriter::Image16 ItemImage(std::mt19937& random) {
  // The remainders run from 0 to 20 and from 0 to 44, which gives the two size ranges.
  int width = 44 + int(random() % 21), height = 44 + int(random() % 45);
  datawriter::Image16 image(width, height);
  for (int y = 0; y < height; ++y) {
    // A margin stays below a quarter of the width, at most 10 of 44, so the middle half of a row
    // is always filled. Adding 1 keeps the drawn colours within 1 to 0x7FFF, so 0 is left to the
    // margins.
    int margin = int(random() % (width / 4));
    for (int x = margin; x < width - margin; ++x) image.At(x, y) = uint16_t(1 + random() % 0x7FFF);
  }
  return image;
}

// GUI-like gumps: broad areas of few colours, 64 x 64 to 256 x 128 pixels.
datawriter::Image16 GumpImage(std::mt19937& random) {
  int width = 64 + int(random() % 193), height = 64 + int(random() % 65);
  datawriter::Image16 image(width, height);
  uint16_t colors[4] = {0, uint16_t(random() % 0x7FFF), uint16_t(random() % 0x7FFF), 0x7FFF};
  // Blocks of 16 x 8 pixels step through the four colours, each band of rows starting one colour
  // further: x = 48 takes colour 3 in row 0 and colour 0 in row 8.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.At(x, y) = colors[((x / 16) + (y / 8)) % 4];
  return image;
}

// The files, written once; pixels and entry bytes counted while writing them.
struct Files {
  testsupport::ScratchDir dir;
  uint64_t artPixels = 0, artBytes = 0, gumpPixels = 0, gumpBytes = 0;

  Files() {
    // The fixed seed makes the same images in every run. Art and gumps draw from one generator in
    // turn, so a change to the number or shape of the art images changes the gumps too.
    std::mt19937 random(3);
    datawriter::IndexWriter art, gumps;
    for (int i = 0; i < kArtCount; ++i) {
      datawriter::Image16 image = ItemImage(random);
      art.Add(uint32_t(0x4000 + i), datawriter::EncodeStaticArt(image));
      // The whole rectangle counts, transparent margins included.
      artPixels += uint64_t(image.width) * uint64_t(image.height);
    }
    for (int i = 0; i < kGumpCount; ++i) {
      datawriter::Image16 image = GumpImage(random);
      gumps.Add(uint32_t(i), datawriter::EncodeGump(image), datawriter::GumpExtra(image));
      gumpPixels += uint64_t(image.width) * uint64_t(image.height);
    }
    // These are the encoded sizes of the data files, without their indexes.
    artBytes = art.DataBytes().size();
    gumpBytes = gumps.DataBytes().size();
    art.Write(dir.File("art.mul"), dir.File("artidx.mul"));
    gumps.Write(dir.File("gumpart.mul"), dir.File("gumpidx.mul"));
    // The global loaders are pointed at the files only after both pairs are written.
    pArtLoader.Init(dir.File("art.mul"), dir.File("artidx.mul"));
    pGumpLoader.Init(dir.File("gumpart.mul"), dir.File("gumpidx.mul"));
  }
};

// The set is built on the first call and shared by the benchmarks here. They call this before
// their timed loops, so writing the files is not measured, and the folder object lives until the
// program ends.
Files& TheFiles() {
  static Files files;
  return files;
}

void BM_DecodeStaticArt(benchmark::State& state) {
  Files& files = TheFiles();
  PixelImage image;
  for (auto _ : state) {
    for (int i = 0; i < kArtCount; ++i) {
      // The ids match those given to the writer, which start at 0x4000.
      pArtLoader.DecodeStaticArt(0x4000 + i, false, false, image);
      benchmark::DoNotOptimize(image.pixels.data());
    }
  }
  // One iteration decodes the whole set, so the total is pixels times iterations, and kIsRate
  // divides it by the measured time.
  state.counters["pixels"] = benchmark::Counter(double(files.artPixels) * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
  // Encoded bytes, not decoded ones, so the rate can be set beside that of BM_PlainCopy.
  state.SetBytesProcessed(int64_t(files.artBytes) * state.iterations());
}
BENCHMARK(BM_DecodeStaticArt)->Unit(benchmark::kMillisecond);

void BM_DecodeGumps(benchmark::State& state) {
  Files& files = TheFiles();
  PixelImage image;
  for (auto _ : state) {
    for (int i = 0; i < kGumpCount; ++i) {
      pGumpLoader.DecodeGump(i, image);
      benchmark::DoNotOptimize(image.pixels.data());
    }
  }
  state.counters["pixels"] = benchmark::Counter(double(files.gumpPixels) * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
  state.SetBytesProcessed(int64_t(files.gumpBytes) * state.iterations());
}
BENCHMARK(BM_DecodeGumps)->Unit(benchmark::kMillisecond);

// The bound: copying as many bytes as both files' entries hold, from memory to memory.
void BM_PlainCopy(benchmark::State& state) {
  Files& files = TheFiles();
  // Both buffers are filled before timing starts, so the first touch of their memory is not
  // counted as copying.
  std::vector<uint8_t> from(files.artBytes + files.gumpBytes, 0x5A), to(from.size());
  for (auto _ : state) {
    memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    // Makes the compiler treat the copied bytes as read, so the memcpy can't be dropped as having
    // no effect.
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = benchmark::Counter(double(files.artPixels + files.gumpPixels) * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
  state.SetBytesProcessed(int64_t(from.size()) * state.iterations());
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace
