// One frame of the standard view on the demo world (the camera at the start position with its
// start angle and zoom), drawn as the game draws it in world mode; that frame and a view full of
// models each beside its scene vertex buffer drawn as the renderer draws it, drawn a strip per
// batch, and drawn in one call: the bound that batching can come near; the standard frame with
// world items and dressed characters in view beside it with the items alone and without either,
// and the two picks of the mouse in that view. Needs a display (scripts/with-xvfb.sh).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "Config.h"
#include "Game.h"
#include "datawriter/DemoCharacters.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/TextureWriter.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/Renderer3D.h"
#include "renderer/3d/SceneMaker.h"
#include "support/ProgramWindow.h"
#include "support/ScratchDir.h"
#include "support/StripPerBatch.h"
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

// The draw calls of the scene's drawing, and all their triangles gathered into one list.
class CallCounter : public SceneDrawTarget {
 public:
  void BindTexture(unsigned) override {}
  void DrawTriangles(const uint32_t* indices, int count) override {
    ++calls;
    triangles.insert(triangles.end(), indices, indices + count);
  }
  int calls = 0;
  std::vector<uint32_t> triangles;
};

// Both lists as the renderer draws them: the opaque by texture, then the translucent in order.
CallCounter CountCalls() {
  CallCounter counter;
  SceneMaker::DrawBuffers buffers;
  SceneMaker::Draw(pSceneMaker.OpaqueBatches(), SceneMaker::Order::kByTexture, buffers, counter);
  SceneMaker::Draw(pSceneMaker.TranslucentBatches(), SceneMaker::Order::kAsAdded, buffers, counter);
  return counter;
}

void Counters(benchmark::State& state) {
  state.counters["vertices"] = double(pSceneMaker.VertexCount());
  state.counters["batches"] = double(pSceneMaker.OpaqueBatches().size());
  state.counters["translucent_batches"] = double(pSceneMaker.TranslucentBatches().size());
  state.counters["draw_calls"] = double(CountCalls().calls);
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

// Items laid out row by row over a field of the given width, north-west of the start, on the
// ground of their cells, their tiles taken in turn from the list; and characters in a field of
// 10 x 10 cells inside it, each a person assembled from parts in everything the demo's people
// wear and hold, with a client to show them to.
class WorldObjects {
 public:
  WorldObjects(int items, int width, const std::vector<uint16_t>& tiles, int characters) {
    SetTransportFactory(testshard::NullTransport::Make);
    ReplaceClient(new cClient(nullptr));
    const int x0 = datawriter::DemoWorld::kStartX - width / 2, y0 = datawriter::DemoWorld::kStartY - 7;
    for (int i = 0; i < items; ++i) {
      const int x = x0 + i % width, y = y0 + i / width;
      const int z = pMapbuffer->GetBlock(x / 8, y / 8)->VertexHeight(x % 8, y % 8);
      pDynamicObjectList.AddWorldItem(uint32_t(0x40000000 + i), tiles[size_t(i) % tiles.size()], 0, x, y, z, 1, 0, 0,
                                      0);
    }
    for (int i = 0; i < characters; ++i) {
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
  static constexpr int kStand = 4;
};

// Milliseconds of a drawing, finished.
double Timed(const std::function<void()>& draw) {
  const auto start = std::chrono::steady_clock::now();
  draw();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double TimedFrame(Renderer3D& renderer) {
  return Timed([&] { renderer.DrawFrame(); });
}

// The mean milliseconds of the standing camera's frame over the iterations.
double MeanFrame(Renderer3D& renderer, benchmark::IterationCount frames) {
  double total = 0;
  for (benchmark::IterationCount i = 0; i < frames; ++i) total += TimedFrame(renderer);
  return frames > 0 ? total / double(frames) : 0;
}

// The scene vertex buffer of the last frame drawn again through its camera, on a cleared window.
double TimedScene(const std::function<void()>& draw) {
  return Timed([&] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pCamera.ApplyView();
    draw();
  });
}

// The standing camera's frame (the benchmark's time), and after each frame its scene, both
// lists, drawn as the renderer draws it, a strip per batch, and as one list of the same
// triangles under the first batch's texture: every vertex of the frame's scene in each. The
// means of all four interleaved, so that the machine's other load falls on them alike, and their
// ratios to the one call.
void TimeTheView(benchmark::State& state, Renderer3D& renderer) {
  pCamera.changed = true;
  renderer.DrawFrame();
  const std::vector<uint32_t> triangles = CountCalls().triangles;
  double frame = 0, runs = 0, strips = 0, oneCall = 0;
  for (auto _ : state) {
    const double frameMs = TimedFrame(renderer);
    state.SetIterationTime(frameMs / 1000);
    frame += frameMs;
    runs += TimedScene([] {
      pSceneMaker.Render();
      pSceneMaker.RenderTranslucent();
    });
    strips += TimedScene([] {
      testsupport::DrawStripPerBatch(pSceneMaker, pSceneMaker.OpaqueBatches());
      testsupport::DrawStripPerBatch(pSceneMaker, pSceneMaker.TranslucentBatches());
      // The driver lets go of what a call per batch left it only when it next draws, and that
      // takes milliseconds: a clear is that next drawing, timed here, so that the cost falls on
      // the strips and not on the one call after them.
      glFinish();
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
    oneCall += TimedScene([&] {
      SceneMaker::ClientArrays arrays(pSceneMaker);
      if (!pSceneMaker.OpaqueBatches().empty()) glBindTexture(GL_TEXTURE_2D, pSceneMaker.OpaqueBatches()[0].texture);
      glDrawElements(GL_TRIANGLES, GLsizei(triangles.size()), GL_UNSIGNED_INT, triangles.data());
    });
  }
  Counters(state);
  const double frames = double(state.iterations());
  state.counters["frame_ms"] = frame / frames;
  state.counters["scene_ms"] = runs / frames;
  state.counters["strips_ms"] = strips / frames;
  state.counters["one_call_ms"] = oneCall / frames;
  state.counters["frame/one_call"] = oneCall > 0 ? frame / oneCall : 0;
  state.counters["scene/one_call"] = oneCall > 0 ? runs / oneCall : 0;
  state.counters["strips/one_call"] = oneCall > 0 ? strips / oneCall : 0;
}

void StandardView(benchmark::State& state) {
  if (DemoWorldRunning* world = World(state)) TimeTheView(state, *world->renderer);
}
BENCHMARK(StandardView)->UseManualTime()->Unit(benchmark::kMillisecond);

// A model on every cell of a field of 49 x 40 cells, four models in turn (barrel, roof, sign, wall), so that
// no two consecutive models share a texture.
void ViewFullOfModels(benchmark::State& state) {
  DemoWorldRunning* world = World(state);
  if (!world) return;
  using W = datawriter::DemoWorld;
  WorldObjects objects(49 * 40, 49, {W::kBarrel, W::kRoof, W::kSign, W::kWallNorth}, 0);
  TimeTheView(state, *world->renderer);
}
BENCHMARK(ViewFullOfModels)->UseManualTime()->Unit(benchmark::kMillisecond);

// The standing camera's frame with 300 barrels and 100 characters (the benchmark's time), then as
// many frames with the barrels alone and as many without either; the means, the cost of a
// character, and the ratio of the first to the last.
void DrawFrameWithWorldObjects(benchmark::State& state) {
  DemoWorldRunning* world = World(state);
  if (!world) return;
  constexpr int kItems = 300, kWidth = 20, kCharacters = 100;
  const std::vector<uint16_t> barrels{datawriter::DemoWorld::kBarrel};
  double with = 0;
  {
    WorldObjects objects(kItems, kWidth, barrels, kCharacters);
    pCamera.changed = true;
    WorldObjects::FillFrameCaches(*world->renderer);
    for (auto _ : state) with += TimedFrame(*world->renderer);
    Counters(state);
  }
  const double frames = double(state.iterations());
  with /= frames;
  double items = 0;
  {
    WorldObjects objects(kItems, kWidth, barrels, 0);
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
  state.counters["per_character_us"] = (with - items) * 1000 / kCharacters;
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
  WorldObjects objects(300, 20, {datawriter::DemoWorld::kBarrel}, 100);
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
