#include "renderer/3d/SceneMaker.h"

#include "Exceptions.h"

#include <GL/gl.h>

#include <climits>
#include <cstddef>
#include <new>
#include <stdexcept>

namespace {

class GLSceneTarget : public SceneDrawTarget {
 public:
  void BindTexture(unsigned texture) override { glBindTexture(GL_TEXTURE_2D, texture); }
  void DrawStrip(int first, int count) override { glDrawArrays(GL_TRIANGLE_STRIP, first, count); }
};

}  // namespace

void SceneMaker::Init() {
  if (!vertices_.empty()) THROWEXCEPTION("double init of vertex buffer");
  Allocate(capacity_);
}

void SceneMaker::DeInit() {
  std::vector<SceneVertex>().swap(vertices_);
  std::vector<SceneBatch>().swap(opaque_);
  std::vector<SceneBatch>().swap(translucent_);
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
  // Resizing keeps the contents, and leaves them untouched when it fails.
  try {
    vertices_.resize(size_t(capacity) + kHeadroom);
  } catch (const std::bad_alloc&) {
    THROWEXCEPTION("vertex buffer out of memory");
  } catch (const std::length_error&) {
    THROWEXCEPTION("vertex buffer out of memory");
  }
  capacity_ = capacity;
}

void SceneMaker::Grow() {
  if (vertices_.empty()) THROWEXCEPTION("vertex buffer fatal error");
  if (capacity_ > INT_MAX / 2 - kHeadroom) THROWEXCEPTION("vertex buffer out of memory");
  Allocate(capacity_ * 2);
}

void SceneMaker::DrawWithArrays(const std::vector<SceneBatch>& batches) const {
  const char* base = reinterpret_cast<const char*>(vertices_.data());
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(SceneVertex), base + offsetof(SceneVertex, x));
  glTexCoordPointer(2, GL_FLOAT, sizeof(SceneVertex), base + offsetof(SceneVertex, u));
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(SceneVertex), base + offsetof(SceneVertex, r));
  GLSceneTarget target;
  Draw(batches, target);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

SceneVertex* SceneMaker::Append(int count, unsigned texture, uint8_t alpha) {
  if (vertices_.empty()) THROWEXCEPTION("vertex buffer fatal error");
  const int translucent = alpha != 255 ? 1 : 0;
  (translucent ? translucent_ : opaque_).push_back({count_, count, texture, translucent});
  return vertices_.data() + count_;
}

void SceneMaker::Place(SceneVertex* out, const SceneVertex& in, float offsetX, float offsetY, float offsetZ,
                       uint8_t alpha) {
  *out = in;
  out->x += offsetX;
  out->y += offsetY;
  out->z += offsetZ;
  out->a = alpha;
}

void SceneMaker::Finish(int count) {
  count_ += count;
  if (count_ >= capacity_) Grow();
}

void SceneMaker::AddTriangle(const SceneVertex& first, const SceneVertex& second, const SceneVertex& third,
                             unsigned texture, float offsetX, float offsetY, float offsetZ, uint8_t alpha) {
  SceneVertex* out = Append(3, texture, alpha);
  Place(out, first, offsetX, offsetY, offsetZ, alpha);
  Place(out + 1, second, offsetX, offsetY, offsetZ, alpha);
  Place(out + 2, third, offsetX, offsetY, offsetZ, alpha);
  Finish(3);
}

void SceneMaker::AddQuad(const SceneVertex& first, const SceneVertex& second, const SceneVertex& third,
                         const SceneVertex& fourth, unsigned texture, float offsetX, float offsetY, float offsetZ,
                         uint8_t alpha) {
  SceneVertex* out = Append(4, texture, alpha);
  Place(out, first, offsetX, offsetY, offsetZ, alpha);
  Place(out + 1, second, offsetX, offsetY, offsetZ, alpha);
  Place(out + 2, third, offsetX, offsetY, offsetZ, alpha);
  Place(out + 3, fourth, offsetX, offsetY, offsetZ, alpha);
  Finish(4);
}

void SceneMaker::Draw(const std::vector<SceneBatch>& batches, SceneDrawTarget& target) {
  bool bound = false;
  unsigned current = 0;
  for (const SceneBatch& batch : batches) {
    if (!bound || batch.texture != current) {
      target.BindTexture(batch.texture);
      current = batch.texture;
      bound = true;
    }
    target.DrawStrip(batch.first, batch.count);
  }
}

void SceneMaker::Render() const {
  if (vertices_.empty()) return;
  DrawWithArrays(opaque_);
}

void SceneMaker::RenderTranslucent() const {
  if (vertices_.empty() || translucent_.empty()) return;
  // The window's alpha test passes only nearly opaque fragments; a fade needs them all.
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0);
  glDepthMask(GL_FALSE);
  DrawWithArrays(translucent_);
  glPopAttrib();
}
