// Reading the world: the demo world built in memory, every block of its map with its statics
// (as the map buffer reads them, one seek per block), and a message table of the real one's size.

#include <benchmark/benchmark.h>

#include <clocale>
#include <string>

#include "datawriter/ClilocWriter.h"
#include "datawriter/DemoWorld.h"
#include "loaders/ClilocLoader.h"
#include "loaders/MapInfo.h"
#include "loaders/UOMap.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::DemoWorld;

void BM_DemoWorldBuild(benchmark::State& state) {
  for (auto _ : state) {
    datawriter::FileSet files;
    std::string error;
    if (!DemoWorld::Build(files, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(files);
  }
}
BENCHMARK(BM_DemoWorldBuild)->Unit(benchmark::kMillisecond);

void BM_MapBlocksAndStatics(benchmark::State& state) {
  testsupport::ScratchDir folder;
  std::string error;
  if (!DemoWorld::Write(folder.Path(), error)) state.SkipWithError(error.c_str());
  pMapInfoLoader.Init(folder.File("xml/Maps.xml"));
  UOMapLoader map(folder.File("map0.mul"), folder.File("statics0.mul"), folder.File("staidx0.mul"), 0);
  size_t statics = 0;
  for (auto _ : state) {
    for (int bx = 0; bx < DemoWorld::kWidthBlocks; ++bx) {
      for (int by = 0; by < DemoWorld::kHeightBlocks; ++by) {
        MapBlockCells cells;
        map.LoadMapBlock(bx, by, cells);
        statics += map.LoadStatics(bx, by).size();
      }
    }
  }
  benchmark::DoNotOptimize(statics);
  state.SetItemsProcessed(state.iterations() * DemoWorld::kWidthBlocks * DemoWorld::kHeightBlocks);
  pMapInfoLoader.DeInit();
}
BENCHMARK(BM_MapBlocksAndStatics)->Unit(benchmark::kMillisecond);

// About as many messages as the game's English table, each converted through UCS-2.
void BM_ClilocTable(benchmark::State& state) {
  setlocale(LC_ALL, "");
  datawriter::ClilocWriter writer;
  for (int i = 0; i < 150000; ++i) writer.Add(500000 + i, "You see ~1_NAME~ by the gate number " + std::to_string(i) + ".");
  std::vector<uint8_t> bytes = writer.Bytes();
  for (auto _ : state) {
    cClilocLoader table;
    table.Read(bytes);
    benchmark::DoNotOptimize(table.GetMessage(500000));
  }
  state.SetItemsProcessed(state.iterations() * 150000);
}
BENCHMARK(BM_ClilocTable)->Unit(benchmark::kMillisecond);

}  // namespace
