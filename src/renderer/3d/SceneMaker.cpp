#include "renderer/3d/SceneMaker.h"

#include "Exceptions.h"

#include <GL/gl.h>

#include <climits>
#include <cstddef>
#include <new>
#include <stdexcept>

namespace {

static_assert(sizeof(GLuint) == sizeof(uint32_t), "indices are handed to OpenGL as they are stored");

class GLSceneTarget : public SceneDrawTarget {
 public:
  void BindTexture(unsigned texture) override { glBindTexture(GL_TEXTURE_2D, texture); }
  void DrawTriangles(const uint32_t* indices, int count) override {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, indices);
  }
};

// A strip of n vertices is n - 2 triangles.
size_t IndexCount(const SceneBatch& batch) { return batch.count > 2 ? size_t(batch.count - 2) * 3 : 0; }

// The triangles that a strip of the batch's vertices is made of, each with the strip's winding.
uint32_t* WriteTriangles(const SceneBatch& batch, uint32_t* out) {
  const uint32_t first = uint32_t(batch.first);
  for (uint32_t i = 0; i + 2 < uint32_t(batch.count); ++i) {
    const uint32_t odd = i & 1;
    *out++ = first + i + odd;
    *out++ = first + i + 1 - odd;
    *out++ = first + i + 2;
  }
  return out;
}

// The call that takes a batch of the texture, after the call that took the batch before it.
// A frame holds few textures, and most batches share the previous batch's.
size_t CallFor(unsigned texture, SceneMaker::Order order, std::vector<SceneDrawCall>& calls, size_t previous) {
  if (!calls.empty() && calls[previous].texture == texture) return previous;
  if (order == SceneMaker::Order::kByTexture) {
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].texture == texture) return i;
    }
  }
  calls.push_back({texture, 0, 0});
  return calls.size() - 1;
}

// First the size of every call, then its place in the index array, then its triangles.
void PlanCalls(const std::vector<SceneBatch>& batches, SceneMaker::Order order, SceneMaker::DrawBuffers& buffers) {
  std::vector<SceneDrawCall>& calls = buffers.calls;
  calls.clear();
  buffers.callOfBatch.resize(batches.size());
  size_t call = 0;
  for (size_t i = 0; i < batches.size(); ++i) {
    call = CallFor(batches[i].texture, order, calls, call);
    buffers.callOfBatch[i] = uint32_t(call);
    calls[call].end += IndexCount(batches[i]);
  }
  size_t total = 0;
  for (SceneDrawCall& each : calls) {
    each.begin = total;
    total += each.end;
    each.end = each.begin;
  }
  buffers.indices.resize(total);
  uint32_t* indices = buffers.indices.data();
  for (size_t i = 0; i < batches.size(); ++i) {
    SceneDrawCall& owner = calls[buffers.callOfBatch[i]];
    owner.end = size_t(WriteTriangles(batches[i], indices + owner.end) - indices);
  }
}

}  // namespace

void SceneMaker::Init() {
  if (!vertices_.empty()) THROWEXCEPTION("double init of vertex buffer");
  Allocate(capacity_);
}

void SceneMaker::DeInit() {
  std::vector<SceneVertex>().swap(vertices_);
  std::vector<SceneBatch>().swap(opaque_);
  std::vector<SceneBatch>().swap(translucent_);
  drawn_ = DrawBuffers();
  std::vector<TextureRef>().swap(held_);
  count_ = 0;
}

void SceneMaker::Reset() {
  opaque_.clear();
  translucent_.clear();
  held_.clear();
  count_ = 0;
}

void SceneMaker::Hold(Texture* texture) {
  // Neighbouring cells mostly share their texture: one reference covers a run of them.
  if (texture && (held_.empty() || held_.back().Get() != texture)) held_.emplace_back(texture);
}

void SceneMaker::Allocate(int capacity) {
  // Resizing keeps the contents, and leaves them untouched when it fails. A quad takes six
  // indices for its four vertices.
  try {
    vertices_.resize(size_t(capacity) + kHeadroom);
    drawn_.indices.reserve(size_t(capacity) / 2 * 3 + 3);
  } catch (const std::bad_alloc&) {
    THROWEXCEPTION("vertex buffer out of memory");
  } catch (const std::length_error&) {
    THROWEXCEPTION("vertex buffer out of memory");
  }
  capacity_ = capacity;
}

void SceneMaker::NoArray() { THROWEXCEPTION("vertex buffer fatal error"); }

void SceneMaker::Grow() {
  if (vertices_.empty()) NoArray();
  if (capacity_ > INT_MAX / 2 - kHeadroom) THROWEXCEPTION("vertex buffer out of memory");
  Allocate(capacity_ * 2);
}

SceneMaker::ClientArrays::ClientArrays(const SceneMaker& scene) {
  const char* base = reinterpret_cast<const char*>(scene.vertices_.data());
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(SceneVertex), base + offsetof(SceneVertex, x));
  glTexCoordPointer(2, GL_FLOAT, sizeof(SceneVertex), base + offsetof(SceneVertex, u));
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(SceneVertex), base + offsetof(SceneVertex, r));
}

SceneMaker::ClientArrays::~ClientArrays() {
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void SceneMaker::DrawWithArrays(const std::vector<SceneBatch>& batches, Order order) {
  ClientArrays arrays(*this);
  GLSceneTarget target;
  Draw(batches, order, drawn_, target);
}

void SceneMaker::Draw(const std::vector<SceneBatch>& batches, Order order, DrawBuffers& buffers,
                      SceneDrawTarget& target) {
  PlanCalls(batches, order, buffers);
  // Neither order leaves two calls of one texture side by side: every call binds.
  for (const SceneDrawCall& call : buffers.calls) {
    target.BindTexture(call.texture);
    target.DrawTriangles(buffers.indices.data() + call.begin, int(call.end - call.begin));
  }
}

void SceneMaker::Render() {
  if (vertices_.empty()) return;
  DrawWithArrays(opaque_, Order::kByTexture);
}

void SceneMaker::RenderTranslucent() {
  if (vertices_.empty() || translucent_.empty()) return;
  // The window's alpha test passes only nearly opaque fragments; a fade needs them all.
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0);
  glDepthMask(GL_FALSE);
  DrawWithArrays(translucent_, Order::kAsAdded);
  glPopAttrib();
}
