/*
 * Checks how a scene's triangles and quads are collected as vertices and batches, and how those
 * batches become draw calls. The batching itself runs against a recording target and needs no GL
 * context; the tests that call Init need a window, since they fill a real scene and read back its
 * batches, vertices or pixels. A scene goes through Init, then adding, then Render for the opaque
 * batches and RenderTranslucent for the others; Reset empties it and DeInit ends its use. Opaque
 * and translucent batches sit in separate lists but index one shared vertex array.
 */
#include "renderer/3d/SceneMaker.h"

#include "Exceptions.h"
#include "support/GLTestWindow.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using testsupport::Blue;
using testsupport::Green;
using testsupport::Red;

// The texture coordinates are an eighth of the position, so a test can tell whether moving a
// primitive wrongly moves them too. The alpha of 255 is only a start value: the alpha given to
// AddTriangle or AddQuad replaces it.
SceneVertex Vertex(float x, float y, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) {
  return {x / 8, y / 8, x, y, 0, r, g, b, 255};
}

// Stands in for GL and keeps the calls in order: draws[i] was made with binds[i] bound, as long as
// there is one bind per call.
class RecordingTarget : public SceneDrawTarget {
 public:
  void BindTexture(unsigned texture) override { binds.push_back(texture); }
  // Copies the indices, so the record does not depend on what the shared buffers hold after the
  // call.
  void DrawTriangles(const uint32_t* indices, int count) override { draws.emplace_back(indices, indices + count); }
  std::vector<unsigned> binds;
  std::vector<std::vector<uint32_t>> draws;
};

// A quad's triangles keep the strip's diagonal (second to third vertex) and its winding, which
// the culling of back faces depends on. Opaque batches of one texture are drawn together, in the
// order they were added; translucent ones only where they follow each other.
TEST(SceneMaker, DrawsOneCallATextureOrARunAndBindsOncePerCall) {
  using Indices = std::vector<uint32_t>;
  // Each entry is first vertex, vertex count, texture and translucent flag; a count of 4 is a
  // quad, 3 a triangle. Texture 7 comes twice in a row and once more after texture 3, which is
  // where the two orders part.
  const std::vector<SceneBatch> batches = {{0, 4, 0, 0}, {4, 4, 7, 0}, {8, 3, 7, 0}, {11, 3, 3, 0}, {14, 4, 7, 0}};
  struct Case {
    SceneMaker::Order order;
    std::vector<unsigned> binds;
    std::vector<Indices> draws;
  };
  // The quad at vertex 4 becomes 4, 5, 6 and 6, 5, 7. By texture, the last quad joins the other
  // batches of texture 7 in one call of 15 indices; as added, it needs a second bind of 7. Texture
  // 0 is bound like the others.
  const Case cases[] = {
      {SceneMaker::Order::kByTexture,
       {0, 7, 3},  // in the order the textures first appear
       {{0, 1, 2, 2, 1, 3}, {4, 5, 6, 6, 5, 7, 8, 9, 10, 14, 15, 16, 16, 15, 17}, {11, 12, 13}}},
      {SceneMaker::Order::kAsAdded,
       {0, 7, 3, 7},
       {{0, 1, 2, 2, 1, 3}, {4, 5, 6, 6, 5, 7, 8, 9, 10}, {11, 12, 13}, {14, 15, 16, 16, 15, 17}}},
  };
  SceneMaker::DrawBuffers buffers;  // shared, as from one frame to the next
  for (const Case& c : cases) {
    RecordingTarget target;
    SceneMaker::Draw(batches, c.order, buffers, target);
    EXPECT_EQ(target.binds, c.binds);
    EXPECT_EQ(target.draws, c.draws);
  }
  // The buffers still come from the larger draws above, so any index or texture left over in them
  // would show up here as an extra entry.
  RecordingTarget target;
  SceneMaker::Draw({{3, 3, 5, 0}}, SceneMaker::Order::kByTexture, buffers, target);
  EXPECT_EQ(target.draws, (std::vector<Indices>{{3, 4, 5}}));
  target = RecordingTarget();
  // An empty list must cause neither a bind nor a draw, even though the buffers were just used for
  // texture 5.
  SceneMaker::Draw({}, SceneMaker::Order::kByTexture, buffers, target);
  EXPECT_TRUE(target.draws.empty());
  EXPECT_TRUE(target.binds.empty());
}

TEST(SceneMaker, DoubleInitThrowsAndDeInitAllowsANewOne) {
  QUARN_REQUIRE_GL(window);
  SceneMaker scene;
  scene.Init();
  try {
    scene.Init();
    FAIL() << "no exception";
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "double init of vertex buffer");
  }
  // The failed second Init must leave the scene in a state that DeInit can still end.
  scene.DeInit();
  EXPECT_EQ(scene.VertexCount(), 0);
  EXPECT_NO_THROW(scene.Init());
}

// Needs no window: the error has to come before any use of GL.
TEST(SceneMaker, AddingWithoutInitIsAnError) {
  SceneMaker scene;
  SceneVertex v = Vertex(0, 0);
  EXPECT_THROW(scene.AddTriangle(v, v, v, 1, 0, 0, 0, 255), cException);
}

TEST(SceneMaker, GrowsRightAfterThePrimitiveThatReachesTheCapacity) {
  QUARN_REQUIRE_GL(window);
  SceneMaker scene;
  scene.Init();
  // 3333 triangles make 9999 vertices, one short of the capacity of 10000, so nothing may have
  // grown yet. The next triangle takes vertices 9999 to 10001 across that mark and the capacity
  // doubles.
  for (int i = 0; i < 3333; ++i) {
    SceneVertex v = Vertex(float(i), 0);
    scene.AddTriangle(v, v, v, 1, 0, 0, 0, 255);
  }
  EXPECT_EQ(scene.VertexCount(), 9999);
  EXPECT_EQ(scene.Capacity(), 10000);
  SceneVertex last = Vertex(-1, 0);
  scene.AddTriangle(last, last, last, 1, 0, 0, 0, 255);
  EXPECT_EQ(scene.VertexCount(), 10002);
  EXPECT_EQ(scene.Capacity(), 20000);
  EXPECT_EQ(scene.Vertices()[0].x, 0);
  // Vertex 9996 starts the last triangle added before the growth, so the old contents must have
  // survived it; 10001 is the very last vertex.
  EXPECT_EQ(scene.Vertices()[3 * 3332].x, 3332);
  EXPECT_EQ(scene.Vertices()[10001].x, -1);
  // Each triangle keeps a batch of its own although they all share texture 1; joining them is left
  // to drawing.
  EXPECT_EQ(scene.OpaqueBatches().size(), 3334u);

  scene.Reset();
  EXPECT_EQ(scene.VertexCount(), 0);
  EXPECT_TRUE(scene.OpaqueBatches().empty());
  EXPECT_EQ(scene.Capacity(), 20000);  // it never shrinks
}

TEST(SceneMaker, PrimitivesAreMovedAndTranslucentOnesKeptApart) {
  QUARN_REQUIRE_GL(window);
  SceneMaker scene;
  scene.Init();
  SceneVertex a = Vertex(0, 0, 10, 20, 30), b = Vertex(0, 1), c = Vertex(1, 0), d = Vertex(1, 1);
  // The arguments after the corners are texture, x, y and z offset, and alpha. Only 255 counts as
  // opaque: 254 already goes to the translucent list, and a primitive of alpha 0 is still stored.
  scene.AddQuad(a, b, c, d, 5, 8, 16, 0.5f, 255);
  scene.AddQuad(a, b, c, d, 6, 0, 0, 0, 254);
  scene.AddTriangle(a, b, c, 5, 0, 0, 0, 0);

  ASSERT_EQ(scene.OpaqueBatches().size(), 1u);
  ASSERT_EQ(scene.TranslucentBatches().size(), 2u);
  const SceneBatch& opaque = scene.OpaqueBatches()[0];
  EXPECT_EQ(opaque.first, 0);
  EXPECT_EQ(opaque.count, 4);
  EXPECT_EQ(opaque.texture, 5u);
  EXPECT_EQ(opaque.translucent, 0);
  const SceneBatch& faded = scene.TranslucentBatches()[1];
  // Vertex 8 follows the two quads of four, the first of which is opaque: both lists count through
  // the same array.
  EXPECT_EQ(faded.first, 8);
  EXPECT_EQ(faded.count, 3);
  EXPECT_EQ(faded.translucent, 1);

  const SceneVertex& moved = scene.Vertices()[0];
  EXPECT_FLOAT_EQ(moved.x, 8);
  EXPECT_FLOAT_EQ(moved.y, 16);
  EXPECT_FLOAT_EQ(moved.z, 0.5f);
  EXPECT_EQ(moved.r, 10);
  EXPECT_EQ(moved.b, 30);
  EXPECT_EQ(moved.a, 255);
  EXPECT_EQ(scene.Vertices()[4].a, 254);
  EXPECT_EQ(scene.Vertices()[9].a, 0);
  // Vertex 1 is b, whose v was 1/8 before the move by 16 in y; the offset applies to the position
  // alone.
  EXPECT_FLOAT_EQ(scene.Vertices()[1].v, 1.0f / 8);
}

// A 1x1 texture of one colour.
unsigned SolidTexture(uint8_t r, uint8_t g, uint8_t b) {
  unsigned name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const uint8_t pixel[4] = {r, g, b, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // The default minifying filter needs mipmaps; with only level 0 uploaded the texture would be
  // incomplete and not be applied.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  return name;
}

// Cell (x, y) of a 100-pixel grid, as the terrain orders its corners.
void AddCell(SceneMaker& scene, int x, int y, unsigned texture, uint8_t alpha, uint8_t red = 255) {
  const float s = 100;
  scene.AddQuad(Vertex(x * s, y * s, red), Vertex(x * s, (y + 1) * s, red), Vertex((x + 1) * s, y * s, red),
                Vertex((x + 1) * s, (y + 1) * s, red), texture, 0, 0, 0, alpha);
}

TEST(SceneMaker, DrawsOpaqueQuadsWholeAndLeavesTranslucentOnesForTheirPass) {
  QUARN_REQUIRE_GL(window);
  window->Begin2D(0, 0, 1);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glEnable(GL_ALPHA_TEST);
  // An alpha of 128 is about 0.5 and fails this test, so the translucent pass has to change the
  // test to show anything, then put it back.
  glAlphaFunc(GL_GREATER, 0.9f);
  unsigned green = SolidTexture(0, 255, 0);
  unsigned white = SolidTexture(255, 255, 255);

  SceneMaker scene;
  scene.Init();
  AddCell(scene, 0, 0, green, 255);
  AddCell(scene, 1, 0, white, 255, 128);  // the vertex colour modulates the texture
  AddCell(scene, 2, 0, white, 128);
  scene.Render();
  // All four corners of a strip-ordered quad are covered: it is split, not folded.
  for (auto [x, y] : {std::pair{5, 5}, {95, 5}, {5, 95}, {95, 95}}) {
    EXPECT_EQ(Green(window->Pixel(x, y)), 255) << x << ", " << y;
  }
  EXPECT_EQ(Red(window->Pixel(150, 50)), 128);
  EXPECT_EQ(Blue(window->Pixel(250, 50)), 255);  // still the background
  EXPECT_EQ(Red(window->Pixel(250, 50)), 0);

  scene.RenderTranslucent();
  uint32_t blended = window->Pixel(250, 50);
  // White at 128/255 over blue gives red 255 x 0.5, about 128, while blue stays at 255; the margin
  // of 2 allows for rounding.
  EXPECT_NEAR(Red(blended), 128, 2);
  EXPECT_NEAR(Blue(blended), 255, 2);
  GLfloat reference = 0;
  glGetFloatv(GL_ALPHA_TEST_REF, &reference);
  EXPECT_FLOAT_EQ(reference, 0.9f);  // the window's state comes back
  window->SaveScreenshot("scene-maker");

  glDisable(GL_TEXTURE_2D);
  glDeleteTextures(1, &green);
  glDeleteTextures(1, &white);
}

// Whoever draws next (particles, models, immediate mode) must not find an array left enabled
// that points into this buffer, which DeInit frees.
TEST(SceneMaker, LeavesNoClientArrayEnabled) {
  QUARN_REQUIRE_GL(window);
  auto enabled = [] {
    std::vector<GLenum> found;
    // Collects the names rather than a flag, so that a failure tells which array was left on.
    for (GLenum array : {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY})
      if (glIsEnabled(array)) found.push_back(array);
    return found;
  };
  window->Begin2D(0, 0, 1);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  SceneMaker scene;
  scene.Init();
  EXPECT_EQ(enabled(), std::vector<GLenum>{});
  // With texturing off the vertex colour reaches the pixel unchanged, hence the 200 read below.
  // The second cell gives the translucent pass something to draw.
  AddCell(scene, 0, 0, 0, 255, 200);
  AddCell(scene, 1, 0, 0, 128);
  scene.Render();
  EXPECT_EQ(enabled(), std::vector<GLenum>{});
  EXPECT_EQ(Red(window->Pixel(50, 50)), 200);  // the arrays were there while it drew
  scene.RenderTranslucent();
  EXPECT_EQ(enabled(), std::vector<GLenum>{});
  scene.DeInit();
  EXPECT_EQ(enabled(), std::vector<GLenum>{});
}

}  // namespace
