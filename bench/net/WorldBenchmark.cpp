// The world's packets dispatched into the world model (mobiles with equipment, mobiles moving,
// world items, container contents) next to a stream of the same size that the client frames
// and passes over, the bound of the dispatch; and the walk height of a cell with a thousand
// items lying in the world next to none. The ratios are printed by ReceiveBenchmark.cpp's main.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Config.h"
#include "datawriter/DemoWorld.h"
#include "loaders/MapInfo.h"
#include "loaders/StaticModelLoader.h"
#include "loaders/TileDataLoader.h"
#include "loaders/UOMap.h"
#include "net/Client.h"
#include "net/WalkHeight.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"
#include "renderer/3d/StaticShape.h"
#include "testshard/NullTransport.h"
#include "testshard/WorldPackets.h"

namespace {

using datawriter::DemoWorld;
using testshard::Bytes;

constexpr size_t kStreamBytes = 4 * 1024 * 1024;
constexpr size_t kBlock = 65536;
constexpr uint32_t kSerials = 1000;
constexpr const datawriter::demo::WearableItem& kShirt = datawriter::demo::kWearables[0];
constexpr const datawriter::demo::WearableItem& kSword = datawriter::demo::kWearables[3];  // the world's mobiles and items come and go among these

// The demo world in a folder of its own, loaded as the world model needs it, for the whole run.
void LoadDemoWorld() {
  static const bool loaded = [] {
    char folder[] = "/tmp/quarn-bench-XXXXXX";
    if (!mkdtemp(folder)) return false;
    std::string error;
    const std::string path = folder;
    if (!DemoWorld::Write(path, error)) return false;
    pMapInfoLoader.Init(path + "/xml/Maps.xml");
    pMapLoader = new UOMapLoader(path + "/map0.mul", path + "/statics0.mul", path + "/staidx0.mul", 0);
    pTileDataLoader.Init(path + "/tiledata.mul");
    pStaticModelLoader.Init(path + "/data/models.qxm");
    pStaticShapes = &pStaticModelLoader;
    pMapbuffer = new cMapbuffer3D();
    std::filesystem::remove_all(path);  // every file is open or read by now
    return true;
  }();
  if (!loaded) std::abort();
}

// Mobiles in their clothes, mobiles moving, items lying about and container contents, with
// serials that repeat so that the lists keep their size.
const std::vector<uint8_t>& WorldStream() {
  static const std::vector<uint8_t> stream = [] {
    std::mt19937 random(5);
    std::vector<uint8_t> bytes;
    auto add = [&bytes](const Bytes& packet) { bytes.insert(bytes.end(), packet.begin(), packet.end()); };
    while (bytes.size() < kStreamBytes) {
      const uint32_t n = random() % kSerials;
      testshard::Mobile mobile;
      mobile.serial = 0x100 + n;
      mobile.x = 80 + int(n % 40), mobile.y = 100 + int(n / 40), mobile.z = 12;
      mobile.direction = uint8_t(n % 8);
      mobile.notoriety = uint8_t(1 + n % 7);
      mobile.equipment = {{0x40100000 + 2 * n, kShirt.item, kShirt.layer, uint16_t(n)},
                          {0x40100001 + 2 * n, kSword.item, kSword.layer, {}}};
      add(testshard::MobilePacket(mobile));
      mobile.x += 1;
      add(testshard::MobileMovingPacket(mobile));
      testshard::WorldItem item;
      item.serial = 0x40000000 + n, item.art = DemoWorld::kChest, item.x = mobile.x, item.y = mobile.y, item.z = 12;
      item.hue = uint16_t(n);
      add(testshard::WorldItemPacket(item));
      std::vector<testshard::ContainerItem> contents;
      for (uint32_t i = 0; i < 4; ++i) {
        contents.push_back({0x40200000 + 4 * n + i, DemoWorld::kBarrel, 1, int(10 * i), 20, item.serial, 0});
      }
      add(testshard::ContainerContentsPacket(contents));
    }
    return bytes;
  }();
  return stream;
}

// Packets the client frames and passes over, as many bytes as the world stream.
const std::vector<uint8_t>& PassedOverStream() {
  static const std::vector<uint8_t> stream = [] {
    std::vector<uint8_t> bytes;
    const uint8_t time[] = {0x5B, 12, 0, 0};
    while (bytes.size() < WorldStream().size()) bytes.insert(bytes.end(), std::begin(time), std::end(time));
    bytes.resize(WorldStream().size());
    return bytes;
  }();
  return stream;
}

void Dispatch(benchmark::State& state, const std::vector<uint8_t>& stream) {
  LoadDemoWorld();
  SetTransportFactory(testshard::NullTransport::Make);
  for (auto _ : state) {
    state.PauseTiming();
    auto client = std::make_unique<cClient>(nullptr);
    state.ResumeTiming();
    for (size_t at = 0; at < stream.size(); at += kBlock) {
      client->ProcessData(stream.data() + at, std::min(kBlock, stream.size() - at));
    }
    state.PauseTiming();
    client.reset();
    pCharacterList.Clear();
    pDynamicObjectList.Clear();
    state.ResumeTiming();
  }
  SetTransportFactory(nullptr);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

void BM_WorldPackets(benchmark::State& state) {
  // The equipment's trace lines would measure the terminal.
  fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  Dispatch(state, WorldStream());
  fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(null);
  close(saved);
}
void BM_PassedOverPackets(benchmark::State& state) { Dispatch(state, PassedOverStream()); }
BENCHMARK(BM_WorldPackets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassedOverPackets)->Unit(benchmark::kMillisecond);

// The walk height of a yard cell, with state.range(0) items lying in the world around it.
void BM_WalkHeight(benchmark::State& state) {
  LoadDemoWorld();
  pDynamicObjectList.Clear();
  for (int i = 0; i < state.range(0); ++i) {
    pDynamicObjectList.AddWorldItem(0x40000000 + uint32_t(i), DemoWorld::kChest, 0, 84 + i % 20, 98 + i / 20 % 24, 12,
                                    1, 0, 0, 0);
  }
  for (auto _ : state) benchmark::DoNotOptimize(GetWalkHeight(DemoWorld::kStartX, DemoWorld::kStartY, 12));
  pDynamicObjectList.Clear();
}
BENCHMARK(BM_WalkHeight)->Arg(0)->Arg(1000);

}  // namespace
