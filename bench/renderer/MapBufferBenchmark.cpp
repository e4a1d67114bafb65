// Generating the map blocks around a camera on the demo world, as the renderer asks for them
// when the player arrives somewhere new: blocks per second with the demo's static models and
// with every static dropped (no models loaded), measured side by side, and their ratio.
#include "renderer/3d/DemoWorldOnDisk.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The seconds it takes to generate the view around a block column, and the statics it holds.
double GenerateAround(int centre, int viewDistance, int64_t& blocks, int64_t& statics) {
  const auto start = std::chrono::steady_clock::now();
  cMapbuffer3D buffer;
  for (int dy = -viewDistance; dy < viewDistance; ++dy) {
    for (int dx = -viewDistance; dx < viewDistance; ++dx) {
      if (cMapblock3D* block = buffer.GetBlock(centre + dx, 14 + dy)) statics += int64_t(block->Statics().size());
      ++blocks;
    }
  }
  benchmark::DoNotOptimize(buffer.BlockCount());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void GenerateTheView(benchmark::State& state) {
  static DemoWorldOnDisk world;
  if (!world.map) {
    state.SkipWithError("the demo world could not be written");
    return;
  }
  const int viewDistance = int(state.range(0));
  int64_t blocks = 0, withModels = 0, withoutModels = 0;
  double secondsWith = 0, secondsWithout = 0;
  int centre = 0;
  for (auto _ : state) {
    // A different part of the map each time, as the player walks.
    centre = (centre + 7) % datawriter::DemoWorld::kWidthBlocks;
    int64_t counted = 0;
    pStaticShapes = &pStaticModelLoader;
    secondsWith += GenerateAround(centre, viewDistance, counted, withModels);
    pStaticShapes = nullptr;
    blocks += counted;
    counted = 0;
    secondsWithout += GenerateAround(centre, viewDistance, counted, withoutModels);
  }
  pStaticShapes = &pStaticModelLoader;
  state.counters["blocks_models"] = double(blocks) / secondsWith;
  state.counters["blocks_no_models"] = double(blocks) / secondsWithout;
  state.counters["ratio"] = secondsWithout / secondsWith;  // blocks a second with models over without
  state.counters["statics"] = double(withModels) / double(blocks);
  benchmark::DoNotOptimize(withoutModels);
}
BENCHMARK(GenerateTheView)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
