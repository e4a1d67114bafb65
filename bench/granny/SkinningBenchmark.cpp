// Posing and drawing a character model: the body of BenchModels.h bound to its animation.
// - Skinning: one frame posed and deformed (40 bones, 3000 vertices of four weights, expanded
//   to 15000 corners) beside a plain copy of the same expanded vertex array (the bound), as a
//   ratio.
// - Drawing (needs a display: scripts/with-xvfb.sh): a draw from the frame cache through
//   cGrannyFile::Render beside the bare indexed draw of the same arrays (the bound), and a miss
//   (pose, deform and draw) beside both, each finished by glFinish.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchModels.h"
#include "granny/GrannyAnimation.h"
#include "granny/GrannyStream.h"
#include "support/GLTestWindow.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Load(cGrannyFile& file, const datawriter::GrannyModel& model, const char* name) {
  GrannyStream stream(datawriter::WriteGrannyFile(datawriter::GrannyModelSection(model)), name);
  file.LoadGranny(stream);
}

struct BoundBody {
  BoundBody() {
    Load(body, benchgranny::Body(), "body.grn");
    Load(animation, benchgranny::Animation(), "animation.grn");
    cGrannyAnimation::BindToModel(&body, &animation);
  }

  cGrannyFile body;
  cGrannyAnimation animation;
};

BoundBody* Bound(benchmark::State& state) {
  static BoundBody bound;
  if (bound.body.IsLoaded() && bound.animation.IsLoaded()) return &bound;
  state.SkipWithError("the benchmark's model did not load");
  return nullptr;
}

void Skinning(benchmark::State& state) {
  BoundBody* bound = Bound(state);
  if (!bound) return;
  const std::vector<float> expanded = bound->body.PoseAndDeform(&bound->animation, 0)->vertices;
  double skinning = 0, copying = 0;
  int frame = 0;
  for (auto _ : state) {
    float time = bound->animation.GetDuration() * float(frame++ % 25) * 0.04f;
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<cDeformedArray> posed = bound->body.PoseAndDeform(&bound->animation, time);
    benchmark::DoNotOptimize(posed->vertices.data());
    skinning += Seconds(start);

    start = std::chrono::steady_clock::now();
    std::vector<float> copy = expanded;
    benchmark::DoNotOptimize(copy.data());
    copying += Seconds(start);
  }
  double rounds = double(state.iterations());
  state.counters["corners"] = double(expanded.size() / 3);
  state.counters["skin_us"] = skinning / rounds * 1e6;
  state.counters["copy_us"] = copying / rounds * 1e6;
  state.counters["skin/copy"] = skinning / copying;
}

constexpr GLenum kArrays[] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY};

void SetUpScene(testsupport::GLTestWindow& window) {
  window.Begin2D();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-3, 3, -3, 3, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  for (GLenum array : kArrays) glEnableClientState(array);
}

// The cached frame's arrays drawn as Render draws them, without Render.
void BareDraw(const cGrannyFile& file, const cDeformedArray& frame) {
  const cGrannyRenderArrays& arrays = file.GetRenderArrays();
  glBindTexture(GL_TEXTURE_2D, 0);
  glVertexPointer(3, GL_FLOAT, 0, frame.vertices.data());
  glTexCoordPointer(2, GL_FLOAT, 0, arrays.textureCoordinates.data());
  glNormalPointer(GL_FLOAT, 0, arrays.normals.data());
  glColorPointer(4, GL_FLOAT, 0, arrays.colours.data());
  glDrawElements(GL_TRIANGLES, GLsizei(arrays.indices.size()), GL_UNSIGNED_INT, arrays.indices.data());
}

void Drawing(benchmark::State& state) {
  testsupport::GLTestWindow* window = testsupport::GLTestWindow::Get();
  if (!window) return state.SkipWithError("no display for an OpenGL window");
  BoundBody* bound = Bound(state);
  if (!bound) return;
  SetUpScene(*window);
  const float kTime = 1;
  float time = kTime;
  bound->body.Render(&bound->animation, time, 1, 1, 1, 1, false);
  const cDeformedArray* frame = bound->animation.GetCachedFrame(6);
  if (!frame) return state.SkipWithError("the frame was not cached");
  double cached = 0, bare = 0, missed = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    time = kTime;
    bound->body.Render(&bound->animation, time, 1, 1, 1, 1, false);
    glFinish();
    cached += Seconds(start);

    start = std::chrono::steady_clock::now();
    BareDraw(bound->body, *frame);
    glFinish();
    bare += Seconds(start);

    // Without an animation every draw poses, deforms and draws.
    start = std::chrono::steady_clock::now();
    bound->body.Render(nullptr, time, 1, 1, 1, 1, false);
    glFinish();
    missed += Seconds(start);
  }
  for (GLenum array : kArrays) glDisableClientState(array);
  double rounds = double(state.iterations());
  state.counters["cached_us"] = cached / rounds * 1e6;
  state.counters["bare_us"] = bare / rounds * 1e6;
  state.counters["miss_us"] = missed / rounds * 1e6;
  state.counters["cached/bare"] = cached / bare;
  state.counters["miss/cached"] = missed / cached;
}

BENCHMARK(Skinning)->Unit(benchmark::kMicrosecond);
BENCHMARK(Drawing)->Unit(benchmark::kMicrosecond);

}  // namespace
