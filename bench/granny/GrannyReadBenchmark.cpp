// Parsing Granny files beside reading their bytes: a body of 3000 vertices on 40 bones with four
// weights a vertex, and an animation of 40 tracks of 100 keys, both made by the data writer.
// Each benchmark times, in every round, reading the file into memory, copying its bytes in
// memory (the bound) and parsing them (the stream over the bytes, the magic and the main chunk
// list into the item lists), and reports the MB/s of each and the ratio of parsing to reading
// time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "BinaryFile.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/GrannyModel.h"
#include "granny/GrannyItemList.h"
#include "granny/GrannyMainChunk.h"
#include "granny/GrannyStream.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::GrannyModel;

constexpr int kBones = 40;

void AddSkeleton(GrannyModel& model) {
  for (int i = 0; i < kBones; ++i) {
    model.bones.push_back({"Bone " + std::to_string(i), i == 0 ? -1 : (i - 1) / 2, {0, 0, 0.1f}, {0, 0, 0, 1}});
  }
}

GrannyModel Body() {
  GrannyModel model;
  AddSkeleton(model);
  constexpr int kVertices = 3000;
  for (int v = 0; v < kVertices; ++v) {
    datawriter::GrannyModelVertex vertex;
    vertex.position = {std::sin(float(v)), std::cos(float(v)), float(v) / kVertices};
    for (int w = 0; w < 4; ++w) vertex.weights.push_back({(v + w * 7) % kBones, 0.25f});
    model.vertices.push_back(vertex);
  }
  for (uint32_t t = 0; t < 5000; ++t) model.triangles.push_back({t % kVertices, (t * 7 + 1) % kVertices, (t * 13 + 2) % kVertices});
  model.texture = "C:\\art\\Body.png";
  return model;
}

GrannyModel Animation() {
  GrannyModel model;
  AddSkeleton(model);
  for (const auto& bone : model.bones) {
    datawriter::GrannyModelTrack& track = model.tracks.emplace_back();
    track.bone = bone.name;
    for (int k = 0; k < 100; ++k) {
      float time = float(k) / 25;
      track.positionTimes.push_back(time);
      track.positions.push_back({0, 0, 0.1f + time / 100});
      track.rotationTimes.push_back(time);
      track.rotations.push_back({std::sin(time / 2), 0, 0, std::cos(time / 2)});
    }
  }
  return model;
}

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

void BodyFile(benchmark::State& state) { ReadAndParse(state, Body()); }
void AnimationFile(benchmark::State& state) { ReadAndParse(state, Animation()); }

BENCHMARK(BodyFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnimationFile)->Unit(benchmark::kMicrosecond);

}  // namespace
