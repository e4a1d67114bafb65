// Generating the map blocks around a camera on the demo world: blocks and terrain vertices
// per second, as the renderer asks for them when the player arrives somewhere new.
#include "renderer/3d/DemoWorldOnDisk.h"
#include "renderer/3d/FakeShapes.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"

#include <benchmark/benchmark.h>

namespace {

// Every static tile drawn as a slab until the static models exist.
struct DemoWorldWithSlabs {
  DemoWorldWithSlabs() { pStaticShapes = &shapes; }
  DemoWorldOnDisk files;
  SlabShapes shapes{0, 0xFFFF};
};

void GenerateTheView(benchmark::State& state) {
  static DemoWorldWithSlabs world;
  if (!world.files.map) {
    state.SkipWithError("the demo world could not be written");
    return;
  }
  const int viewDistance = int(state.range(0));
  int64_t blocks = 0;
  int64_t statics = 0;
  int centre = 0;
  for (auto _ : state) {
    cMapbuffer3D buffer;
    // A different part of the map each time, as the player walks.
    centre = (centre + 7) % datawriter::DemoWorld::kWidthBlocks;
    for (int dy = -viewDistance; dy < viewDistance; ++dy) {
      for (int dx = -viewDistance; dx < viewDistance; ++dx) {
        if (cMapblock3D* block = buffer.GetBlock(centre + dx, 14 + dy)) statics += int64_t(block->Statics().size());
        ++blocks;
      }
    }
    benchmark::DoNotOptimize(buffer.BlockCount());
  }
  state.counters["blocks"] = benchmark::Counter(double(blocks), benchmark::Counter::kIsRate);
  state.counters["vertices"] =
      benchmark::Counter(double(blocks) * cMapblock3D::kVertices * cMapblock3D::kVertices, benchmark::Counter::kIsRate);
  state.counters["statics"] = benchmark::Counter(double(statics), benchmark::Counter::kIsRate);
}
BENCHMARK(GenerateTheView)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
