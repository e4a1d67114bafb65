// The lighting of the map blocks around a camera on the demo world, with its models and its
// lamp: relighting them (the ground's sun term with its shadow marches and the statics' sun
// terms, as after a sun step) and combining their colours (what every frame does for the
// blocks in view), each measured beside generating the same blocks, and its ratio to that.
#include "renderer/3d/DemoWorldOnDisk.h"
#include "renderer/3d/LightManager.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void RelightAndCombineTheView(benchmark::State& state) {
  static DemoWorldOnDisk world;
  if (!world.map) {
    state.SkipWithError("the demo world could not be written");
    return;
  }
  const int viewDistance = int(state.range(0));
  double generating = 0, relighting = 0, combining = 0;
  int64_t blocks = 0;
  // Around the building and its lamp, and over the hills with their trees.
  const int columns[] = {11, 4, 20};
  int next = 0;
  for (auto _ : state) {
    const int centreX = columns[next++ % 3], centreY = 14;
    cMapbuffer3D buffer;
    pMapbuffer = &buffer;  // the lights reach the blocks of the current buffer
    std::vector<cMapblock3D*> view;
    auto start = Clock::now();
    for (int dy = -viewDistance; dy < viewDistance; ++dy) {
      for (int dx = -viewDistance; dx < viewDistance; ++dx) {
        if (cMapblock3D* block = buffer.GetBlock(centreX + dx, centreY + dy)) view.push_back(block);
      }
    }
    generating += Since(start);
    start = Clock::now();
    for (cMapblock3D* block : view) block->Relight();
    relighting += Since(start);
    start = Clock::now();
    for (cMapblock3D* block : view) {
      block->GroundLight().Combine();
      for (cStaticObject& object : block->Statics()) {
        if (object.light) object.light->Combine();
      }
    }
    combining += Since(start);
    blocks += int64_t(view.size());
    buffer.Clear();
    pMapbuffer = nullptr;
  }
  const double iterations = double(state.iterations());
  state.counters["generate_ms"] = generating / iterations * 1000;
  state.counters["relight_ms"] = relighting / iterations * 1000;
  state.counters["combine_ms"] = combining / iterations * 1000;
  state.counters["relight_ratio"] = relighting / generating;
  state.counters["combine_ratio"] = combining / generating;
  state.counters["blocks"] = double(blocks) / iterations;
  benchmark::DoNotOptimize(pLightManager.GetLights().size());
}
BENCHMARK(RelightAndCombineTheView)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
