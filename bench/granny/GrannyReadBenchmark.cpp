// Parsing Granny files beside reading their bytes: a body of 3000 vertices on 40 bones with four
// weights a vertex, and an animation of 40 tracks of 100 keys, both made by the data writer.
// Each benchmark times, in every round, reading the file into memory, copying its bytes in
// memory (the bound) and parsing them (the stream over the bytes, the magic and the main chunk
// list into the item lists), and reports the MB/s of each and the ratio of parsing to reading
// time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchModels.h"
#include "BinaryFile.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/GrannyModel.h"
#include "granny/GrannyItemList.h"
#include "granny/GrannyMainChunk.h"
#include "granny/GrannyStream.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::GrannyModel;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void ReadAndParse(benchmark::State& state, const GrannyModel& model) {
  std::vector<uint8_t> bytes = datawriter::WriteGrannyFile(datawriter::GrannyModelSection(model));
  testsupport::ScratchDir folder;
  std::string path = folder.File("model.grn");
  if (!datawriter::WriteFile(path, bytes)) state.SkipWithError("cannot write the file");
  double reading = 0, copying = 0, parsing = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::vector<uint8_t> read;
    BinaryFile::ReadAll(path, read);
    reading += Seconds(start);

    start = std::chrono::steady_clock::now();
    std::vector<uint8_t> copy = bytes;
    benchmark::DoNotOptimize(copy.data());
    copying += Seconds(start);

    start = std::chrono::steady_clock::now();
    GrannyStream stream(std::move(copy), path);
    cGrannyItemList items;
    if (!ReadGrannyMagic(stream) || !ReadGrannyMainChunkList(stream, items)) state.SkipWithError("not read");
    benchmark::DoNotOptimize(items.bones.data());
    parsing += Seconds(start);
  }
  double megabytes = double(bytes.size()) * double(state.iterations()) / 1e6;
  state.counters["file_KB"] = double(bytes.size()) / 1e3;
  state.counters["read_MBps"] = megabytes / reading;
  state.counters["copy_MBps"] = megabytes / copying;
  state.counters["parse_MBps"] = megabytes / parsing;
  state.counters["parse/read"] = parsing / reading;
}

void BodyFile(benchmark::State& state) { ReadAndParse(state, benchgranny::Body()); }
void AnimationFile(benchmark::State& state) { ReadAndParse(state, benchgranny::Animation()); }

BENCHMARK(BodyFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnimationFile)->Unit(benchmark::kMicrosecond);

}  // namespace
