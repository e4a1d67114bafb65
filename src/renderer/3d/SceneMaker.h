#pragma once

#include "renderer/3d/SceneVertex.h"
#include "renderer/TextureRef.h"

#include <cstdint>
#include <vector>

// One primitive of the frame: a triangle (3 vertices) or a quad drawn as a strip (4).
struct SceneBatch {
  int first;
  int count;
  unsigned texture;  // GL texture name, 0 for none
  int translucent;   // 1 when its alpha is below 255
};

// Where batches are drawn: OpenGL in the program, a recorder in tests.
class SceneDrawTarget {
 public:
  virtual ~SceneDrawTarget() = default;
  virtual void BindTexture(unsigned texture) = 0;
  virtual void DrawStrip(int first, int count) = 0;
};

// The scene vertex buffer. Terrain quads and the triangles of static models and items are
// copied here during a frame, already lit and already moved to their place relative to the
// camera's block, one batch record per primitive; the opaque ones are then drawn in one pass.
// Primitives with an alpha below 255 (roofs fading above the player) are kept in a list of
// their own, drawn after everything opaque when the renderer asks for it.
//
// Batches name their textures by GL name, so a texture that a cache may evict while the frame is
// built is held here until the frame is drawn. The GL client arrays are enabled only while a list
// is drawn: no other drawer finds them pointing into this buffer.
class SceneMaker {
 public:
  static constexpr int kInitialCapacity = 10000;
  // Room for one more primitive behind the last vertex, so that a primitive is written
  // before the capacity is tested.
  static constexpr int kHeadroom = 9;

  // Allocates the vertex array. Throws "double init of vertex buffer" when it is already
  // allocated.
  void Init();
  // Frees the lists, the array and the held textures; a following Init allocates afresh.
  void DeInit();
  // Empties both lists and lets go of the textures held for the last frame.
  void Reset();
  // Keeps a texture that this frame's batches name alive until the next Reset.
  void Hold(Texture* texture);

  void AddTriangle(const SceneVertex& first, const SceneVertex& second, const SceneVertex& third,
                   unsigned texture, float offsetX, float offsetY, float offsetZ, uint8_t alpha);
  // The quad is drawn as a strip: split along the diagonal from the second to the third vertex.
  void AddQuad(const SceneVertex& first, const SceneVertex& second, const SceneVertex& third,
               const SceneVertex& fourth, unsigned texture, float offsetX, float offsetY, float offsetZ,
               uint8_t alpha);

  // Draws the opaque batches in the order they were added.
  void Render() const;
  // Draws the translucent batches blended over the frame, without writing depth.
  void RenderTranslucent() const;
  // Binds a batch's texture only where it differs from the previous batch's.
  static void Draw(const std::vector<SceneBatch>& batches, SceneDrawTarget& target);

  const SceneVertex* Vertices() const { return vertices_.data(); }
  int VertexCount() const { return count_; }
  int Capacity() const { return capacity_; }
  const std::vector<SceneBatch>& OpaqueBatches() const { return opaque_; }
  const std::vector<SceneBatch>& TranslucentBatches() const { return translucent_; }

 private:
  void Grow();
  void Allocate(int capacity);
  void DrawWithArrays(const std::vector<SceneBatch>& batches) const;
  SceneVertex* Append(int count, unsigned texture, uint8_t alpha);
  void Place(SceneVertex* out, const SceneVertex& in, float offsetX, float offsetY, float offsetZ, uint8_t alpha);
  void Finish(int count);

  std::vector<SceneVertex> vertices_;  // capacity + headroom records while allocated
  int capacity_ = kInitialCapacity;
  int count_ = 0;
  std::vector<SceneBatch> opaque_;
  std::vector<SceneBatch> translucent_;
  std::vector<TextureRef> held_;
};

extern SceneMaker pSceneMaker;
