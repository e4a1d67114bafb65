// Static models drawn into the scene vertex buffer and tested against pick rays, and the
// textures of the model file's stream, decoded on first use (GL tests, under Xvfb).

#include "loaders/StaticModels.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "ImageFiles.h"
#include "StaticModelFiles.h"
#include "StaticModelFixture.h"
#include "renderer/3d/SceneMaker.h"
#include "support/GLTestWindow.h"

namespace {

// The RGBA bytes of a texture's first pixel.
uint32_t FirstTexel(const Texture* texture) {
  uint8_t pixel[4] = {0, 0, 0, 0};
  std::vector<uint8_t> level(size_t(texture->GetWidth()) * size_t(texture->GetHeight()) * 4);
  glBindTexture(GL_TEXTURE_2D, texture->GetName());
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  memcpy(pixel, level.data(), 4);
  return uint32_t(pixel[0]) << 24 | uint32_t(pixel[1]) << 16 | uint32_t(pixel[2]) << 8 | pixel[3];
}

TEST(StaticModelTextures, NamesMatchOnAllTheirLowerCasedBytes) {
  QUARN_REQUIRE_GL(window);
  ModelFile file;
  file.writer.AddTexture(TextureOf("stone", 0x808080));
  file.writer.AddTexture(TextureOf("Wood", 0x804020));
  file.writer.AddTexture(TextureOf("stone", 0x000000));  // a repeated name keeps the first entry
  file.writer.AddName(1, "STONE");
  file.writer.AddName(2, "wood");
  file.writer.AddName(1, "wood");                          // an id keeps its first entry
  file.writer.AddName(3, "grass");                         // no such entry
  file.writer.AddName(4, std::string("stone\0x", 7));      // bytes behind the NUL count
  file.Build();
  ASSERT_EQ(file.Load(), "");
  cStaticTextureLoader& textures = file.loader.Textures();
  EXPECT_EQ(textures.EntryOfId(1), 0);
  EXPECT_EQ(textures.EntryOfId(2), 1);
  EXPECT_EQ(textures.EntryOfId(3), -1);
  EXPECT_EQ(textures.EntryOfId(4), -1);
  EXPECT_EQ(file.loader.GetTexture(3), nullptr);
  EXPECT_EQ(file.loader.GetTexture(4), nullptr);
  const Texture* wood = file.loader.GetTexture(2);
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(FirstTexel(wood), 0x804020FFu);
}

// Decoded once: the image bytes may even be gone from the file afterwards.
TEST(StaticModelTextures, AnIdAskedTwiceIsDecodedOnce) {
  QUARN_REQUIRE_GL(window);
  ModelFile file = ModelFile::With(Triangle());
  ASSERT_EQ(file.Load(), "");
  Texture* first = file.loader.GetTexture(1);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->GetName(), 0u);
  FILE* disk = fopen(file.Path().c_str(), "r+b");
  ASSERT_NE(disk, nullptr);
  fseek(disk, long(file.loader.Textures().Entry(0).DataPosition()), SEEK_SET);
  fwrite(std::vector<uint8_t>(16, 0).data(), 1, 16, disk);
  fclose(disk);
  EXPECT_EQ(file.loader.GetTexture(1), first);
  EXPECT_EQ(file.loader.Textures().GetTexture(0), first);
}

TEST(StaticModelTextures, AColourKeyedImageIsTransparentAtTheKey) {
  QUARN_REQUIRE_GL(window);
  testsupport::ScratchDir dir;
  datawriter::WriteFile(dir.File("models.qxm"), modelfixture::File());
  cStaticModelLoader loader;
  loader.Init(dir.File("models.qxm"));
  const Texture* keyed = loader.GetTexture(modelfixture::kNamedId);
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(FirstTexel(keyed) & 0xFF, 0u);  // its one pixel is the key colour

  ModelFile file;  // the same green, without a key
  file.writer.AddTexture(TextureOf("green", 0x00FF00));
  file.writer.AddName(1, "green");
  file.Build();
  ASSERT_EQ(file.Load(), "");
  EXPECT_EQ(FirstTexel(file.loader.GetTexture(1)), 0x00FF00FFu);
}

// An image that cannot be decoded is logged once and given as null; a face drawn with it
// goes without texture, and drawing goes on. A PNG whose chunks run past its data is not even
// handed to the decoder, which would read on through stale bytes.
TEST(StaticModelTextures, AnImageThatCannotBeDecodedIsLoggedOnceAndDrawnWithout) {
  QUARN_REQUIRE_GL(window);
  std::vector<uint8_t> cutShort = TextureOf("", 0x123456).image;
  cutShort.resize(cutShort.size() - 16);
  for (const std::vector<uint8_t>& image : {std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm'}, cutShort}) {
    ModelFile file;
    datawriter::ModelTexture broken;
    broken.name = "broken";
    broken.image = image;
    file.writer.AddTexture(broken);
    file.writer.AddName(7, "broken");
    file.writer.AddModel(0x100, Triangle());
    file.Build();
    ASSERT_EQ(file.Load(), "");

    SceneMaker scene;
    scene.Init();
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.loader.GetTexture(7), nullptr);
    file.loader.GetModel(0x100)->Render(scene, 0, 0, 0, 255);
    EXPECT_EQ(file.loader.GetTexture(7), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(log.rfind("IMG_Load_RW: ", 0), 0u) << log;
    EXPECT_NE(log.find("(texture 0 of " + file.Path() + ")"), std::string::npos) << log;
    ASSERT_EQ(scene.OpaqueBatches().size(), 1u);
    EXPECT_EQ(scene.OpaqueBatches()[0].texture, 0u);
  }
}

// A model of four faces: one with the default art, one with entry 3 of the stream, one
// double-sided, one naming an entry the stream does not have.
class StaticModelDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = testsupport::GLTestWindow::Get();
    if (!window_) GTEST_SKIP() << "no display for an OpenGL window";
    images_.art.Add(0x5234, datawriter::EncodeStaticArt(datawriter::Image16(8, 8, 0x7C00)));
    images_.Open();
    datawriter::StaticModelData model = Triangle(0.5f);
    model.defaultTexture = 0x1234;
    model.vertices.push_back({1, 1, 0.5f, 0, 0, 1});
    model.corners.push_back({3});
    model.faces[0].texture = -1;
    model.faces.push_back({{1, 3, 2}, {1, 3, 2}, {}, {0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, 3, 0});
    model.faces.push_back({{0, 1, 3}, {0, 1, 3}, {}, {0.7f, 0.8f, 0.9f}, {1, 2, 3}, 0, 1});
    model.faces.push_back({{0, 1, 2}, {0, 1, 2}, {}, {0, 0, 0}, {0, 0, 0}, 4, 0});
    for (uint32_t rgb : {0x101010u, 0x202020u, 0x303030u, 0x404040u}) file_.writer.AddTexture(TextureOf("t", rgb));
    file_.writer.AddModel(0x100, model);
    file_.Build();
    ASSERT_EQ(file_.Load(), "");
    model_ = file_.loader.GetModel(0x100);
    scene_.Init();
  }

  testsupport::GLTestWindow* window_ = nullptr;
  ImageFiles images_;
  ModelFile file_;
  cStaticModel* model_ = nullptr;
  SceneMaker scene_;
};

TEST_F(StaticModelDrawing, FacesTakeTheirTexturesFromTheArtAndTheStream) {
  model_->Render(scene_, 0, 0, 0, 255);
  const std::vector<SceneBatch>& batches = scene_.OpaqueBatches();
  ASSERT_EQ(batches.size(), 5u);  // the double-sided face twice
  const Texture* art = pTextureBuffer.GetArtTexture(0x5234);
  ASSERT_NE(art, nullptr);
  EXPECT_NE(art->GetName(), 0u);
  EXPECT_EQ(batches[0].texture, art->GetName());
  EXPECT_EQ(batches[1].texture, file_.loader.Textures().GetTexture(3)->GetName());
  EXPECT_EQ(batches[2].texture, file_.loader.Textures().GetTexture(0)->GetName());
  EXPECT_EQ(batches[4].texture, 0u);  // no entry 4

  // The art cache may let its texture go: the face asks it again at the next drawing.
  pTextureBuffer.Reset();
  scene_.Reset();
  model_->Render(scene_, 0, 0, 0, 255);
  ASSERT_NE(pTextureBuffer.ArtCache().Get(0x5234 - 0x4000), nullptr);
  EXPECT_EQ(scene_.OpaqueBatches()[0].texture, pTextureBuffer.ArtCache().Get(0x5234 - 0x4000)->GetName());
}

// The art cache may evict while a frame is built: what the frame's faces bind lives until the
// frame has been drawn, and goes with it.
TEST_F(StaticModelDrawing, ArtThatTheCacheLetsGoWithinTheFrameLivesUntilTheFrameGoes) {
  model_->Render(scene_, 0, 0, 0, 255);
  const unsigned name = scene_.OpaqueBatches()[0].texture;
  ASSERT_NE(name, 0u);
  pTextureBuffer.Reset();
  EXPECT_TRUE(glIsTexture(name));
  scene_.Reset();
  EXPECT_FALSE(glIsTexture(name));
}

TEST_F(StaticModelDrawing, TrianglesCarryTheirFacesCoordinatesAndTheGivenPlaceAndAlpha) {
  model_->Render(scene_, 10, 20, 3, 128);
  ASSERT_TRUE(scene_.OpaqueBatches().empty());
  const std::vector<SceneBatch>& batches = scene_.TranslucentBatches();
  ASSERT_EQ(batches.size(), 5u);
  auto vertex = [&](int batch, int i) { return scene_.Vertices()[batches[size_t(batch)].first + i]; };
  // The second face: corners 1, 3, 2 at (1, 0), (1, 1), (0, 1), 0.5 high, moved by (10, 20, 3).
  EXPECT_EQ(vertex(1, 1).x, 11.0f);
  EXPECT_EQ(vertex(1, 1).y, 21.0f);
  EXPECT_EQ(vertex(1, 1).z, 3.5f);
  EXPECT_EQ(vertex(1, 1).u, 0.2f);
  EXPECT_EQ(vertex(1, 1).v, 0.5f);
  EXPECT_EQ(vertex(1, 2).u, 0.3f);
  EXPECT_EQ(vertex(1, 0).a, 128);
  EXPECT_EQ(vertex(1, 0).r, 255);
  // The double-sided face comes again with its corners in the order 2, 1, 0.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(vertex(3, i).x, vertex(2, 2 - i).x) << i;
    EXPECT_EQ(vertex(3, i).y, vertex(2, 2 - i).y) << i;
    EXPECT_EQ(vertex(3, i).u, vertex(2, 2 - i).u) << i;
    EXPECT_EQ(vertex(3, i).v, vertex(2, 2 - i).v) << i;
  }
  EXPECT_EQ(vertex(2, 0).u, 0.7f);
  EXPECT_EQ(vertex(3, 0).u, 0.9f);
}

// Art ids beyond the last one are drawn without texture.
TEST_F(StaticModelDrawing, ADefaultTextureBeyondTheArtIsDrawnWithout) {
  datawriter::StaticModelData model = Triangle();
  model.defaultTexture = 0xC000;  // art 0x10000
  model.faces[0].texture = -1;
  ModelFile file = ModelFile::With(model);
  ASSERT_EQ(file.Load(), "");
  file.loader.GetModel(0x100)->Render(scene_, 0, 0, 0, 255);
  ASSERT_EQ(scene_.OpaqueBatches().size(), 1u);
  EXPECT_EQ(scene_.OpaqueBatches()[0].texture, 0u);
}

}  // namespace
