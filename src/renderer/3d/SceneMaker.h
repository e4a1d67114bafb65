#pragma once

#include "renderer/3d/SceneVertex.h"
#include "renderer/TextureRef.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One primitive of the frame: a triangle (3 vertices) or a quad split as a strip splits it (4).
struct SceneBatch {
  int first;
  int count;
  unsigned texture;  // GL texture name, 0 for none
  int translucent;   // 1 when its alpha is below 255
};

// One draw call: the triangles of the batches of one texture, a range of the index array.
struct SceneDrawCall {
  unsigned texture;
  size_t begin, end;
};

// Where batches are drawn: OpenGL in the program, a recorder in tests.
class SceneDrawTarget {
 public:
  virtual ~SceneDrawTarget() = default;
  virtual void BindTexture(unsigned texture) = 0;
  // Draws count indices into the scene's vertices as a list of triangles.
  virtual void DrawTriangles(const uint32_t* indices, int count) = 0;
};

// The scene vertex buffer. Terrain quads and the triangles of static models and items are
// copied here during a frame, already lit and already moved to their place relative to the
// camera's block, one batch record per primitive; the opaque ones are then drawn in one pass.
// Primitives with an alpha below 255 (roofs fading above the player) are kept in a list of
// their own, drawn after everything opaque when the renderer asks for it.
//
// The batches are drawn as triangle lists over an index array, one call a texture: the opaque
// ones grouped by texture, in the order in which each texture first appears (the depth test, not
// the order, decides what shows of them), the translucent ones in runs of consecutive batches (each blends over what is
// drawn before it). The index array is kept, like the vertices, from one frame to the next.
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
  // The quad is split as a strip splits it: along the diagonal from the second to the third vertex.
  void AddQuad(const SceneVertex& first, const SceneVertex& second, const SceneVertex& third,
               const SceneVertex& fourth, unsigned texture, float offsetX, float offsetY, float offsetZ,
               uint8_t alpha);

  // Enables the GL vertex, texture-coordinate and colour arrays, pointed at the buffer, for as
  // long as it lives.
  class ClientArrays {
   public:
    explicit ClientArrays(const SceneMaker& scene);
    ~ClientArrays();
    ClientArrays(const ClientArrays&) = delete;
    ClientArrays& operator=(const ClientArrays&) = delete;
  };

  // Whether batches of one texture are drawn together wherever they stand, or only where they
  // follow each other.
  enum class Order { kByTexture, kAsAdded };
  // What drawing writes, kept from one frame to the next so that steady frames allocate nothing.
  struct DrawBuffers {
    std::vector<uint32_t> indices;
    std::vector<SceneDrawCall> calls;
    std::vector<uint32_t> callOfBatch;
  };

  // Draws the opaque batches.
  void Render();
  // Draws the translucent batches in the order they were added, blended over the frame, without
  // writing depth.
  void RenderTranslucent();
  // Writes the triangles of the batches into the index array, in the order they were added within
  // each call, and makes the calls, each after binding its texture.
  static void Draw(const std::vector<SceneBatch>& batches, Order order, DrawBuffers& buffers,
                   SceneDrawTarget& target);

  const SceneVertex* Vertices() const { return vertices_.data(); }
  int VertexCount() const { return count_; }
  int Capacity() const { return capacity_; }
  const std::vector<SceneBatch>& OpaqueBatches() const { return opaque_; }
  const std::vector<SceneBatch>& TranslucentBatches() const { return translucent_; }

 private:
  void Grow();
  [[noreturn]] static void NoArray();
  void Allocate(int capacity);
  void DrawWithArrays(const std::vector<SceneBatch>& batches, Order order);
  SceneVertex* Append(int count, unsigned texture, uint8_t alpha);
  void Place(SceneVertex* out, const SceneVertex& in, float offsetX, float offsetY, float offsetZ, uint8_t alpha);
  void Finish(int count);

  std::vector<SceneVertex> vertices_;  // capacity + headroom records while allocated
  int capacity_ = kInitialCapacity;
  int count_ = 0;
  std::vector<SceneBatch> opaque_;
  std::vector<SceneBatch> translucent_;
  DrawBuffers drawn_;
  std::vector<TextureRef> held_;
};

// Adding primitives runs for every triangle of every frame: inline.
inline SceneVertex* SceneMaker::Append(int count, unsigned texture, uint8_t alpha) {
  if (vertices_.empty()) NoArray();
  const int translucent = alpha != 255 ? 1 : 0;
  (translucent ? translucent_ : opaque_).push_back({count_, count, texture, translucent});
  return vertices_.data() + count_;
}

inline void SceneMaker::Place(SceneVertex* out, const SceneVertex& in, float offsetX, float offsetY, float offsetZ,
                              uint8_t alpha) {
  *out = in;
  out->x += offsetX;
  out->y += offsetY;
  out->z += offsetZ;
  out->a = alpha;
}

inline void SceneMaker::Finish(int count) {
  count_ += count;
  if (count_ >= capacity_) Grow();
}

inline void SceneMaker::AddTriangle(const SceneVertex& first, const SceneVertex& second, const SceneVertex& third,
                                    unsigned texture, float offsetX, float offsetY, float offsetZ, uint8_t alpha) {
  SceneVertex* out = Append(3, texture, alpha);
  Place(out, first, offsetX, offsetY, offsetZ, alpha);
  Place(out + 1, second, offsetX, offsetY, offsetZ, alpha);
  Place(out + 2, third, offsetX, offsetY, offsetZ, alpha);
  Finish(3);
}

inline void SceneMaker::AddQuad(const SceneVertex& first, const SceneVertex& second, const SceneVertex& third,
                                const SceneVertex& fourth, unsigned texture, float offsetX, float offsetY, float offsetZ,
                                uint8_t alpha) {
  SceneVertex* out = Append(4, texture, alpha);
  Place(out, first, offsetX, offsetY, offsetZ, alpha);
  Place(out + 1, second, offsetX, offsetY, offsetZ, alpha);
  Place(out + 2, third, offsetX, offsetY, offsetZ, alpha);
  Place(out + 3, fourth, offsetX, offsetY, offsetZ, alpha);
  Finish(4);
}

extern SceneMaker pSceneMaker;
