// One frame of the standard view on the demo world (the camera at the start position with its
// start angle and zoom), drawn as the game draws it in world mode, next to drawing the same
// scene vertex buffer in one draw call: the bound that batching can come near; and the same
// frame with world items and dressed characters in view beside it with the items alone and
// without either. Needs a display (scripts/with-xvfb.sh).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "Config.h"
#include "Game.h"
#include "datawriter/DemoCharacters.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/TextureWriter.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/Renderer3D.h"
#include "renderer/3d/SceneMaker.h"
#include "support/ProgramWindow.h"
#include "support/ScratchDir.h"
#include "testshard/NullTransport.h"

namespace {

// The demo world loaded by the game in world mode, once for the whole program.
struct DemoWorldRunning {
  DemoWorldRunning() {
    if (!OpenProgramWindow()) {
      error = "no display for the program's window";
      return;
    }
    if (!datawriter::DemoWorld::Write(dir.Path(), error) || !datawriter::WriteProgramTextures(dir.Path(), error)) return;
    testsupport::WorkingDir inside(dir.Path());
    MULPATH = dir.Path() + "/";
    STARTX = datawriter::DemoWorld::kStartX;
    STARTY = datawriter::DemoWorld::kStartY;
    pGame.Init();
    pGame.OnEnterWorld();
    renderer = static_cast<Renderer3D*>(pGame.GetRenderer());
  }

  testsupport::ScratchDir dir;
  std::string error;
  Renderer3D* renderer = nullptr;
};

DemoWorldRunning* World(benchmark::State& state) {
  static DemoWorldRunning world;
  if (!world.renderer) state.SkipWithError(world.error.c_str());
  return world.renderer ? &world : nullptr;
}

void Counters(benchmark::State& state) {
  state.counters["vertices"] = double(pSceneMaker.VertexCount());
  state.counters["batches"] = double(pSceneMaker.OpaqueBatches().size());
}

// Arg 0: the camera stands still; 1: it moved, so culling, the frustum and the roof are renewed.
void DrawOneFrame(benchmark::State& state) {
  DemoWorldRunning* world = World(state);
  if (!world) return;
  pCamera.changed = true;  // the culling of the view is up to date before the first timed frame
  world->renderer->DrawFrame();
  for (auto _ : state) {
    pCamera.changed = state.range(0) != 0;
    world->renderer->DrawFrame();
    glFinish();
  }
  Counters(state);
}
BENCHMARK(DrawOneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The vertices of one such frame as one triangle list: no batches, no texture binds.
void DrawTheSameVerticesInOneCall(benchmark::State& state) {
  DemoWorldRunning* world = World(state);
  if (!world) return;
  pCamera.changed = true;
  world->renderer->DrawFrame();
  const int count = pSceneMaker.VertexCount() / 3 * 3;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pCamera.ApplyView();
    glDrawArrays(GL_TRIANGLES, 0, count);
    glFinish();
  }
  Counters(state);
}
BENCHMARK(DrawTheSameVerticesInOneCall)->Unit(benchmark::kMillisecond);

// 300 world items (the demo's barrels) and, when asked for, 100 characters around the start,
// each a person assembled from parts in everything the demo's people wear and hold, with a
// client to show the characters to.
class WorldObjects {
 public:
  static constexpr int kItems = 300, kCharacters = 100;

  explicit WorldObjects(bool characters) {
    SetTransportFactory(testshard::NullTransport::Make);
    ReplaceClient(new cClient(nullptr));
    const int x0 = datawriter::DemoWorld::kStartX - 10, y0 = datawriter::DemoWorld::kStartY - 7;
    for (int i = 0; i < kItems; ++i) {
      pDynamicObjectList.AddWorldItem(uint32_t(0x40000000 + i), kItemTile, 0, x0 + i % 20, y0 + i / 20, 12, 1, 0, 0, 0);
    }
    if (!characters) return;
    for (int i = 0; i < kCharacters; ++i) {
      cCharacter* person = pCharacterList.Add(uint32_t(i + 1), float(x0 + 5 + i % 10), float(y0 + 2 + i / 10), 12,
                                              datawriter::DemoCharacters::kMale);
      person->animation = person->previousAnimation = kStand;
      for (const datawriter::DemoItem& item : datawriter::DemoCharacters::kOutfit) {
        person->AddEquip(item.layer)->animationId = item.model;
      }
    }
  }
  ~WorldObjects() {
    pDynamicObjectList.Clear();
    pCharacterList.Clear();
    ReplaceClient(nullptr);
    DeleteRetiredClients();
    SetTransportFactory(nullptr);
  }

  // Draws a frame at each of the 25 frames of the standing cycle (2 s), so that every model's
  // frame cache is full before the timed frames.
  static void FillFrameCaches(Renderer3D& renderer) {
    for (int frame = 0; frame < 25; ++frame) {
      for (const auto& entry : pCharacterList.Characters()) entry.second->animationTime = float(frame) * 0.08f;
      renderer.DrawFrame();
    }
  }

 private:
  static constexpr uint16_t kItemTile = datawriter::DemoWorld::kBarrel;
  static constexpr int kStand = 4;
};

// Milliseconds of one frame, finished.
double TimedFrame(Renderer3D& renderer) {
  const auto start = std::chrono::steady_clock::now();
  renderer.DrawFrame();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The mean milliseconds of the standing camera's frame over the iterations.
double MeanFrame(Renderer3D& renderer, benchmark::IterationCount frames) {
  double total = 0;
  for (benchmark::IterationCount i = 0; i < frames; ++i) total += TimedFrame(renderer);
  return frames > 0 ? total / double(frames) : 0;
}

// The standing camera's frame with the items and the characters (the benchmark's time), then as
// many frames with the items alone and as many without either; the means, the cost of a
// character, and the ratio of the first to the last.
void DrawFrameWithWorldObjects(benchmark::State& state) {
  DemoWorldRunning* world = World(state);
  if (!world) return;
  double with = 0;
  {
    WorldObjects objects(true);
    pCamera.changed = true;
    WorldObjects::FillFrameCaches(*world->renderer);
    for (auto _ : state) with += TimedFrame(*world->renderer);
    Counters(state);
  }
  const double frames = double(state.iterations());
  with /= frames;
  double items = 0;
  {
    WorldObjects objects(false);
    pCamera.changed = true;
    world->renderer->DrawFrame();
    items = MeanFrame(*world->renderer, state.iterations());
  }
  pCamera.changed = true;
  world->renderer->DrawFrame();
  const double without = MeanFrame(*world->renderer, state.iterations());
  state.counters["with_ms"] = with;
  state.counters["items_only_ms"] = items;
  state.counters["without_ms"] = without;
  state.counters["per_character_us"] = (with - items) * 1000 / WorldObjects::kCharacters;
  state.counters["ratio"] = without > 0 ? with / without : 0;
}
BENCHMARK(DrawFrameWithWorldObjects)->Unit(benchmark::kMillisecond);

}  // namespace
