// One frame of the standard view on the demo world (the camera at the start position with its
// start angle and zoom), drawn as the game draws it in world mode, next to drawing the same
// scene vertex buffer in one draw call: the bound that batching can come near; and the same
// frame with world items and characters in view beside it without them, and the two picks of
// the mouse in that view. Needs a display
// (scripts/with-xvfb.sh).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "Config.h"
#include "Game.h"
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

// 300 world items (the demo's barrels) and 100 characters around the start, with a client to
// show the characters to.
class WorldObjects {
 public:
  static constexpr int kItems = 300, kCharacters = 100;

  WorldObjects() {
    SetTransportFactory(testshard::NullTransport::Make);
    ReplaceClient(new cClient(nullptr));
    const int x0 = datawriter::DemoWorld::kStartX - 10, y0 = datawriter::DemoWorld::kStartY - 7;
    for (int i = 0; i < kItems; ++i) {
      pDynamicObjectList.AddWorldItem(uint32_t(0x40000000 + i), kItemTile, 0, x0 + i % 20, y0 + i / 20, 12, 1, 0, 0, 0);
    }
    for (int i = 0; i < kCharacters; ++i) {
      pCharacterList.Add(uint32_t(i + 1), float(x0 + 5 + i % 10), float(y0 + 2 + i / 10), 12, 400);
    }
  }
  ~WorldObjects() {
    pDynamicObjectList.Clear();
    pCharacterList.Clear();
    ReplaceClient(nullptr);
    DeleteRetiredClients();
    SetTransportFactory(nullptr);
  }

 private:
  static constexpr uint16_t kItemTile = datawriter::DemoWorld::kBarrel;
};

// Milliseconds of one frame, finished.
double TimedFrame(Renderer3D& renderer) {
  const auto start = std::chrono::steady_clock::now();
  renderer.DrawFrame();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The standing camera's frame with the items and characters (the benchmark's time), then as
// many frames without them; both means and their ratio.
void DrawFrameWithWorldObjects(benchmark::State& state) {
  DemoWorldRunning* world = World(state);
  if (!world) return;
  double with = 0, without = 0;
  {
    WorldObjects objects;
    pCamera.changed = true;
    world->renderer->DrawFrame();
    for (auto _ : state) with += TimedFrame(*world->renderer);
    Counters(state);
  }
  pCamera.changed = true;
  world->renderer->DrawFrame();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) without += TimedFrame(*world->renderer);
  const double frames = double(state.iterations());
  state.counters["with_ms"] = with / frames;
  state.counters["without_ms"] = without / frames;
  state.counters["ratio"] = without > 0 ? with / without : 0;
}
BENCHMARK(DrawFrameWithWorldObjects)->Unit(benchmark::kMillisecond);

// A drag picks on every mouse motion, with no timer: the object and the cell under the middle
// of the same view with its items and characters, per call, and the share of one such frame
// (frame_ms, measured beside it) that one call takes.
template <typename Pick>
void PickInTheView(benchmark::State& state, Pick pick) {
  DemoWorldRunning* world = World(state);
  if (!world) return;
  WorldObjects objects;
  pCamera.changed = true;
  world->renderer->DrawFrame();
  double frame = 0;
  constexpr int kFrames = 5;
  for (int i = 0; i < kFrames; ++i) frame += TimedFrame(*world->renderer) / kFrames;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) pick(*world->renderer);
  const double call = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      double(state.iterations());
  state.counters["frame_ms"] = frame;
  state.counters["share_of_frame"] = frame > 0 ? call / frame : 0;
}

void PickObject(benchmark::State& state) {
  PickInTheView(state, [](Renderer3D& renderer) {
    cDynamicObject* item = nullptr;
    cCharacter* character = nullptr;
    renderer.PickObject(WIDTH / 2, HEIGHT / 2, &item, &character);
    benchmark::DoNotOptimize(item);
    benchmark::DoNotOptimize(character);
  });
}
BENCHMARK(PickObject)->Unit(benchmark::kMicrosecond);

void PickPosition(benchmark::State& state) {
  PickInTheView(state, [](Renderer3D& renderer) {
    int x = 0, y = 0, z = 0;
    renderer.PickPosition(WIDTH / 2, HEIGHT / 2, 1000, x, y, z);
    benchmark::DoNotOptimize(x);
  });
}
BENCHMARK(PickPosition)->Unit(benchmark::kMicrosecond);

}  // namespace
