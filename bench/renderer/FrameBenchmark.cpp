// One frame of the standard view on the demo world (the camera at the start position with its
// start angle and zoom), drawn as the game draws it in world mode, next to drawing the same
// scene vertex buffer in one draw call: the bound that batching can come near. Needs a display
// (scripts/with-xvfb.sh).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "Config.h"
#include "Game.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/TextureWriter.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/Renderer3D.h"
#include "renderer/3d/SceneMaker.h"
#include "support/ProgramWindow.h"
#include "support/ScratchDir.h"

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

}  // namespace
