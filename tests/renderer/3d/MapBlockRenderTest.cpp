#include "renderer/3d/MapBlock3D.h"

#include "Config.h"
#include "datawriter/TexmapWriter.h"
#include "loaders/Color16.h"
#include "loaders/ImageFiles.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/MapBuffer3D.h"
#include "renderer/3d/FakeShapes.h"
#include "renderer/3d/Frustum.h"
#include "renderer/3d/Matrix.h"
#include "renderer/3d/SceneLighting.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/3d/TestProjection.h"
#include "renderer/3d/WaterSineTable.h"
#include "renderer/Fader.h"
#include "support/GLTestWindow.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Blue;
using testsupport::Green;
using testsupport::Red;

const int kWater = 168;

MapBlockCells Filled(int tile, int z) {
  MapBlockCells cells;
  for (MapCell& cell : cells) cell = {uint16_t(tile), int8_t(z)};
  return cells;
}

StaticRecord Static(int tile, int x, int y, int z) { return {uint16_t(tile), uint8_t(x), uint8_t(y), int8_t(z), 0, 0}; }

// The standard camera over the middle of the block it stands in.
class MapBlockRender : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = testsupport::GLTestWindow::Get();
    if (!window_) GTEST_SKIP() << "no display for an OpenGL window";
    scene_.Init();
    Camera camera;
    camera.offsetX = camera.offsetY = -3.5f;
    float projection[16];
    PerspectiveMatrix(projection, 45, 4.0f / 3, 0.1f, 100);
    float view[16];
    camera.ViewMatrix(view);
    UpdateFrustum(projection, view);
  }

  testsupport::GLTestWindow* window_ = nullptr;
  ScopedSlabShapes shapes_;
  SceneMaker scene_;
};

TEST_F(MapBlockRender, TerrainInViewGoesToTheSceneColumnByColumn) {
  cMapblock3D block(10, 10);
  MapBlockCells cells = Filled(3, 0);
  block.BuildTerrain(cells, cells, cells, cells);
  block.Render(scene_, 1, -1, true, 8, -8);
  EXPECT_TRUE(block.WasDrawn());
  block.ClearDrawn();
  EXPECT_FALSE(block.WasDrawn());
  EXPECT_EQ(block.GetVisibility(), cMapblock3D::InView);
  ASSERT_EQ(scene_.OpaqueBatches().size(), 64u);
  EXPECT_EQ(scene_.OpaqueBatches()[0].count, 4);
  // The second quad is the cell (0, 1): its corners (0,1), (0,2), (1,1), (1,2), moved.
  const SceneVertex* second = scene_.Vertices() + 4;
  EXPECT_FLOAT_EQ(second[0].x, 8);
  EXPECT_FLOAT_EQ(second[0].y, 1 - 8);
  EXPECT_FLOAT_EQ(second[1].y, 2 - 8);
  EXPECT_FLOAT_EQ(second[2].x, 9);
  EXPECT_FLOAT_EQ(second[3].y, 2 - 8);
}

// More distinct ground textures in one frame than the ground cache keeps: the cache evicts while
// the frame is built, and the first cells must still draw with their own image.
TEST_F(MapBlockRender, EveryGroundTextureOfAFrameLivesUntilItIsDrawn) {
  const int kFirstTile = 0x1000;  // plain land, clear of the water and cell-texture ranges
  const int kBlocks = 17;         // 1088 textures
  auto colour = [](int tile) { return uint16_t(tile - kFirstTile + 1); };
  ImageFiles files;
  for (int tile = kFirstTile; tile < kFirstTile + kBlocks * 64; ++tile) {
    std::vector<uint8_t> entry;
    int32_t extra = 0;
    datawriter::EncodeTexmap(datawriter::Image16(64, 64, colour(tile)), entry, extra);
    files.texmaps.Add(tile, entry, extra);
  }
  files.Open();
  for (int b = 0; b < kBlocks; ++b) {
    MapBlockCells cells;
    for (int i = 0; i < 64; ++i) cells[i] = {uint16_t(kFirstTile + b * 64 + i), 0};
    cMapblock3D block(b, 0);
    block.BuildTerrain(cells, cells, cells, cells);
    block.Render(scene_, 0, 0, false, 0, 0);
  }
  ASSERT_EQ(scene_.OpaqueBatches().size(), size_t(kBlocks * 64));
  ASSERT_EQ(pTextureBuffer.GroundCache().Get(kFirstTile), nullptr);  // the cache has let it go
  for (int batch : {0, 1, 63}) {  // the cells of the first block go column by column
    const int tile = kFirstTile + batch % 8 * 8 + batch / 8;
    const unsigned name = scene_.OpaqueBatches()[size_t(batch)].texture;
    ASSERT_TRUE(glIsTexture(name)) << tile;
    glBindTexture(GL_TEXTURE_2D, name);
    std::vector<uint32_t> texels(64 * 64);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels[0], Color16To32Opaque(colour(tile))) << tile;
  }
  scene_.Reset();
}

TEST_F(MapBlockRender, ABlockBesideTheViewDrawsOnlyItsStaticsInView) {
  cMapblock3D block(10, 10);
  MapBlockCells cells = Filled(3, 0);
  block.BuildTerrain(cells, cells, cells, cells);
  block.AddStatic(Static(0x100, 1, 1, 0));
  block.Render(scene_, 6, 6, true, 48, 48);
  EXPECT_EQ(block.GetVisibility(), cMapblock3D::StaticsOnly);
  EXPECT_TRUE(scene_.OpaqueBatches().empty());
  EXPECT_TRUE(block.Statics()[0].hidden);

  // Without a culling update the block keeps what it knew.
  block.Render(scene_, 0, 0, false, 0, 0);
  EXPECT_TRUE(scene_.OpaqueBatches().empty());
}

TEST_F(MapBlockRender, StaticsFollowTheirFadersAndAlphaZeroHides) {
  cMapblock3D block(10, 10);
  MapBlockCells cells = Filled(3, 0);
  block.BuildTerrain(cells, cells, cells, cells);
  block.AddStatic(Static(0x100, 3, 3, 0));
  block.AddStatic(Static(0x101, 4, 3, 20));
  block.AddStatic(Static(0x102, 3, 4, 0));
  block.Statics()[2].alpha = 0;
  cFader fader;
  fader.currentAlpha = 99.7f;
  block.Statics()[1].fader = &fader;
  block.Render(scene_, 0, 0, true, 0, 0);
  EXPECT_FALSE(block.Statics()[0].hidden);
  EXPECT_TRUE(block.Statics()[2].hidden);
  EXPECT_EQ(block.Statics()[1].alpha, 100);
  // Two slab triangles each for the opaque static, and for the fading one apart.
  EXPECT_EQ(scene_.OpaqueBatches().size(), 64u + 2u);
  ASSERT_EQ(scene_.TranslucentBatches().size(), 2u);
  const SceneVertex& faded = scene_.Vertices()[scene_.TranslucentBatches()[0].first];
  EXPECT_EQ(faded.a, 100);
  EXPECT_FLOAT_EQ(faded.z, 2.5f);  // z 20 drawn x 0.1, plus the slab's top
}

TEST_F(MapBlockRender, DrawnBlocksKeepTheirRoofAlphaUntilTheCameraMoves) {
  cMapbuffer3D buffer;
  cMapblock3D* block = buffer.InsertBlock(std::make_unique<cMapblock3D>(10, 10));
  block->AddStatic(Static(0x100, 3, 3, 30));
  block->Render(scene_, 0, 0, true, 0, 0);
  buffer.SetRoofZ(20);
  buffer.ApplyRoof();
  EXPECT_EQ(block->Statics()[0].alpha, 255);  // a fader takes care of it
  buffer.ClearDrawnFlags();
  buffer.ApplyRoof();
  EXPECT_EQ(block->Statics()[0].alpha, ROOF_FADE_ALPHA);
}

TEST_F(MapBlockRender, ASunChangeRelightsTheTerrainBeforeItIsDrawn) {
  cMapblock3D block(10, 10);
  MapBlockCells cells = Filled(3, 0);
  block.BuildTerrain(cells, cells, cells, cells);
  const SceneLighting saved = pSceneLighting;
  pSceneLighting.sun = {0, 0, 1};
  block.InvalidateLight();
  block.Render(scene_, 0, 0, true, 0, 0);
  EXPECT_FALSE(block.SunChanged());
  EXPECT_EQ(block.TerrainVertex(2, 2).r, 80 + 144);
  EXPECT_EQ(block.TerrainVertex(2, 2).b, 254);
  pSceneLighting.sun = {0, 0, 0.5f};
  block.Render(scene_, 0, 0, false, 0, 0);
  EXPECT_EQ(block.TerrainVertex(2, 2).r, 80 + 144);  // not asked to relight: the old colours
  block.InvalidateLight();
  block.Render(scene_, 0, 0, false, 0, 0);
  EXPECT_EQ(block.TerrainVertex(2, 2).r, 80 + 72);
  // A house part arriving at a drawn block asks for a relight too.
  block.AddMultiStatic(0x100, 0, 80 + 3, 80 + 4, 0);
  EXPECT_TRUE(block.SunChanged());
  pSceneLighting = saved;
}

TEST_F(MapBlockRender, WaterIsDrawnOverWaterCellsAndTheLandBesideThem) {
  InitSinTable();
  cMapblock3D block(10, 10);
  MapBlockCells cells = Filled(3, 10);
  cells[3 * 8 + 3] = {kWater, 0};
  block.BuildTerrain(cells, cells, cells, cells);
  block.SpreadWater();

  // Looking straight down on the block, one cell 80 pixels wide.
  window_->Begin2D(0, 0, 0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 8, 0, 6, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  float projection[16], modelview[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  UpdateFrustum(projection, modelview);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);

  block.RenderWater(0, 0, true, 0.25f);
  EXPECT_NE(block.CellWord(3, 3) & cMapblock3D::kWaterInView, 0u);
  EXPECT_EQ(block.CellWord(6, 6) & cMapblock3D::kWaterInView, 0u);  // land
  EXPECT_EQ(Red(window_->Pixel(3 * 80 + 40, 3 * 80 + 40)), 255);
  EXPECT_EQ(Green(window_->Pixel(4 * 80 + 40, 2 * 80 + 40)), 255);  // the ring around the water
  EXPECT_EQ(Blue(window_->Pixel(6 * 80 + 40, 5 * 80 + 40)), 0);
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  window_->SaveScreenshot("map-block-water");
}

}  // namespace
