// Posing and drawing a character model: the body of BenchModels.h bound to its animation.
// - Skinning: one frame posed and deformed (40 bones, 3000 vertices of four weights, expanded
//   to 15000 corners) beside a plain copy of the same expanded vertex array (the bound), as a
//   ratio.
// - Drawing (needs a display: scripts/with-xvfb.sh): a draw from the frame cache through
//   cGrannyFile::Render beside the bare indexed draw of the same arrays (the bound), and a miss
//   (pose, deform and draw) beside both, each finished by glFinish.
// - An assembled body's first draws (needs a display too): a body of 13 parts of BenchModels'
//   part mesh, every file on disk. The first draw of the body (the part files and the default
//   animation read, bound, posed and drawn) and the first draw of an action (its animation read
//   and bound for every part), each beside a draw of a frame not drawn before (posing,
//   deforming and drawing every part: the bound), as a ratio; in processor time of the drawing
//   thread.
// - A dressed character's first draws (needs a display too): a body and 5 worn items of the
//   registry, each a model of the part mesh; the same draws and ratio as the assembled body.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchModels.h"
#include "datawriter/ByteWriter.h"
#include "granny/GrannyAnimation.h"
#include "granny/GrannyLoader.h"
#include "granny/GrannyModelAOS.h"
#include "granny/GrannyStream.h"
#include "support/GLTestWindow.h"
#include "support/ScratchDir.h"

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

// The files of an assembled body: a part model for each of its 13 parts, a default animation
// and the animation of an action.
struct BodyFiles {
  BodyFiles() {
    const std::vector<uint8_t> part = datawriter::WriteGrannyFile(datawriter::GrannyModelSection(benchgranny::BodyPart()));
    const std::vector<uint8_t> animation = datawriter::WriteGrannyFile(datawriter::GrannyModelSection(benchgranny::Animation()));
    written = datawriter::WriteFile(dir.File("stand.grn"), animation) && datawriter::WriteFile(dir.File("walk.grn"), animation);
    for (int index = 0; index < kParts; ++index) written = written && datawriter::WriteFile(PartFile(index), part);
  }
  std::string PartFile(int index) const { return dir.File("part" + std::to_string(index) + ".grn"); }

  static constexpr int kParts = 13;
  testsupport::ScratchDir dir;
  bool written = false;
};

constexpr int kStand = 4;
constexpr int kWalk = 0;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the draw and returns the processor time it took this thread, which leaves out the
// rasterising that the GL does elsewhere and what other programs on the machine take.
template <typename Draw>
double TimedDraw(Draw draw) {
  double start = ThreadSeconds();
  draw();
  glFinish();
  return ThreadSeconds() - start;
}

// An assembled body of every part of the files.
struct AssembledCharacter {
  explicit AssembledCharacter(const BodyFiles& files) : body("", files.dir.File("stand.grn")) {
    for (int index = 0; index < BodyFiles::kParts; ++index) body.AddPart(index, files.PartFile(index));
    body.AddAnimation(kWalk, files.dir.File("walk.grn"));
  }

  void Draw(int action, float time) {
    static uint32_t counter = 0;
    body.Render(action, ++counter, time, nullptr, nullptr, nullptr, 1, 1, 1, 1, false);
  }

  cGrannyModelAOS body;
};

// The registry of a dressed character: a body of one file and the items it wears, each a model
// of the part mesh with the body's animation set.
struct DressedCharacter {
  static constexpr int kItems = 5;

  explicit DressedCharacter(const BodyFiles& files) {
    std::string definitions = "<GRANNY><ANIMSET><ID>1</ID><DEFAULTANIM>stand.grn</DEFAULTANIM>"
                              "<ANIMATION><TYPE>walkunarmed</TYPE><FILE>walk.grn</FILE></ANIMATION></ANIMSET>"
                              "<CHARACTER><ID>400</ID><FILE>part0.grn</FILE><ANIMSET>1</ANIMSET></CHARACTER>";
    for (int item = 1; item <= kItems; ++item) {
      keys.push_back(MakeModelKey(uint32_t(item), 400));
      definitions += "<CHARACTER><ID>" + std::to_string(item) + "</ID><ASSIGN>400</ASSIGN><FILE>part" +
                     std::to_string(item) + ".grn</FILE><ANIMSET>1</ANIMSET></CHARACTER>";
    }
    files.dir.Write("granny.xml", definitions + "</GRANNY>");
    registry = std::make_unique<cGrannyLoader>(files.dir.File("granny.xml"), files.dir.Path() + "/");
  }

  // The body and its items, as the character renderer draws them.
  void Draw(int action, float time) {
    for (ModelKey key : keys) {
      float at = time;
      registry->Render(key, action, at, nullptr, 1, 1, 1, 1, nullptr, nullptr, false);
    }
  }

  std::vector<ModelKey> keys{400};
  std::unique_ptr<cGrannyLoader> registry;
};

// The first draws of a character made anew each round of the files on disk.
template <typename Character>
void FirstDraws(benchmark::State& state) {
  testsupport::GLTestWindow* window = testsupport::GLTestWindow::Get();
  if (!window) return state.SkipWithError("no display for an OpenGL window");
  BodyFiles files;
  if (!files.written) return state.SkipWithError("cannot write the files");
  SetUpScene(*window);
  double body = 0, action = 0, frame = 0;
  for (auto _ : state) {
    Character character(files);
    body += TimedDraw([&] { character.Draw(kStand, 0.5f); });
    action += TimedDraw([&] { character.Draw(kWalk, 0.5f); });
    frame += TimedDraw([&] { character.Draw(kWalk, 1.5f); });
  }
  for (GLenum array : kArrays) glDisableClientState(array);
  double rounds = double(state.iterations());
  state.counters["body_us"] = body / rounds * 1e6;
  state.counters["action_us"] = action / rounds * 1e6;
  state.counters["frame_us"] = frame / rounds * 1e6;
  state.counters["body/frame"] = body / frame;
  state.counters["action/frame"] = action / frame;
}

void AssembledBody(benchmark::State& state) { FirstDraws<AssembledCharacter>(state); }
void DressedCharacterOfTheRegistry(benchmark::State& state) { FirstDraws<DressedCharacter>(state); }

BENCHMARK(Skinning)->Unit(benchmark::kMicrosecond);
BENCHMARK(Drawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(AssembledBody)->Unit(benchmark::kMicrosecond);
BENCHMARK(DressedCharacterOfTheRegistry)->Unit(benchmark::kMicrosecond);

}  // namespace
