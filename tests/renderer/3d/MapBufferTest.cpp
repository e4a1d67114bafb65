/*
 * Checks the 3D map buffer's block cache: lookup by coordinates, eviction by distance from the
 * camera, generation with neighbours, and the passing of roof alpha, light changes and finished
 * fades to the blocks it holds. Most tests insert bare blocks, so that no map data is involved,
 * and then look at the block count and at what FindBlock returns. Eviction reads the global
 * pCamera, which the fixture saves and restores around each test.
 */
#include "renderer/3d/MapBuffer3D.h"

#include "Config.h"
#include "Exceptions.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/FakeShapes.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/Fader.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class MapBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { savedCamera_ = pCamera; }
  void TearDown() override { pCamera = savedCamera_; }

  cMapblock3D* Insert(int x, int y) { return buffer_.InsertBlock(std::make_unique<cMapblock3D>(x, y)); }

  // Separate from the global pMapbuffer, which stays null unless a test points it here.
  cMapbuffer3D buffer_;
  Camera savedCamera_;
};

TEST_F(MapBufferTest, WithoutABufferAccessThrows) {
  ASSERT_EQ(pMapbuffer, nullptr);
  try {
    GetMapbuffer();
    FAIL() << "no exception";
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "Invalid Map buffer access");
  }
  pMapbuffer = &buffer_;
  EXPECT_EQ(GetMapbuffer(), &buffer_);
  // buffer_ dies with the fixture, so the global must not keep pointing at it.
  pMapbuffer = nullptr;
}

TEST_F(MapBufferTest, BlocksAreFoundByTheirCoordinatesOnly) {
  cMapblock3D* block = Insert(5, 3);
  EXPECT_EQ(buffer_.FindBlock(5, 3), block);
  EXPECT_EQ(buffer_.FindBlock(3, 5), nullptr);
  EXPECT_EQ(buffer_.FindBlock(-1, 3), nullptr);
  // Far coordinates do not fold onto near ones.
  EXPECT_EQ(buffer_.FindBlock(5 + 65536, 3), nullptr);
  cMapblock3D* far = Insert(INT_MAX, INT_MAX);
  EXPECT_EQ(buffer_.FindBlock(INT_MAX, INT_MAX), far);
  buffer_.Clear();
  EXPECT_EQ(buffer_.BlockCount(), 0u);
}

// Whoever holds the cached block (a fader, a frame being built) must not find it deleted.
TEST_F(MapBufferTest, ASecondBlockAtTheSameCoordinatesIsRefused) {
  cMapblock3D* first = Insert(5, 3);
  EXPECT_EQ(Insert(5, 3), nullptr);
  EXPECT_EQ(buffer_.FindBlock(5, 3), first);
  EXPECT_EQ(first->BlockX(), 5);  // still alive (the sanitizer build sees a freed one)
  EXPECT_EQ(buffer_.BlockCount(), 1u);
}

TEST_F(MapBufferTest, FreeBufferDropsOneFarBlockPerCall) {
  pCamera.blockX = 100;
  pCamera.blockY = 100;
  Insert(110, 100);  // ten blocks away: kept with the radius 10 of view distance 8
  Insert(111, 100);
  Insert(100, 89);
  Insert(100, 100);
  // Two blocks are 11 away, (111, 100) along x and (100, 89) along y. Column 100 comes before
  // column 111, so (100, 89) goes first.
  buffer_.FreeBuffer(10);
  EXPECT_EQ(buffer_.BlockCount(), 3u);
  EXPECT_EQ(buffer_.FindBlock(100, 89), nullptr);  // the first far one in x-major order
  buffer_.FreeBuffer(10);
  EXPECT_EQ(buffer_.FindBlock(111, 100), nullptr);
  // Nothing far is left, so this third call must drop nothing.
  buffer_.FreeBuffer(10);
  EXPECT_EQ(buffer_.BlockCount(), 2u);
  EXPECT_NE(buffer_.FindBlock(110, 100), nullptr);

  // A camera far outside the map makes every block far, one at a time.
  pCamera.blockX = INT_MIN;
  // The distance from INT_MIN to 100 is more than INT_MAX, so even the largest radius keeps no
  // block, provided the subtraction does not wrap in int.
  buffer_.FreeBuffer(INT_MAX);
  EXPECT_EQ(buffer_.BlockCount(), 1u);
}

TEST_F(MapBufferTest, NegativeBlocksAreNeverMade) {
  EXPECT_EQ(buffer_.GetBlock(-1, 5), nullptr);
  EXPECT_EQ(buffer_.GetBlock(5, -1), nullptr);
  EXPECT_EQ(buffer_.BlockCount(), 0u);
}

TEST_F(MapBufferTest, ABlockIsGeneratedWithItsNeighboursMadeEmpty) {
  cMapblock3D* block = buffer_.GetBlock(10, 10);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->IsGenerated());
  EXPECT_EQ(buffer_.BlockCount(), 9u);
  for (int y = 9; y <= 11; ++y) {
    for (int x = 9; x <= 11; ++x) {
      ASSERT_NE(buffer_.FindBlock(x, y), nullptr) << x << ", " << y;
      EXPECT_EQ(buffer_.FindBlock(x, y)->IsGenerated(), x == 10 && y == 10);
    }
  }
  cMapblock3D* neighbour = buffer_.FindBlock(11, 10);
  EXPECT_EQ(buffer_.GetBlock(11, 10), neighbour);  // the empty one is generated in place
  EXPECT_TRUE(neighbour->IsGenerated());
  // The neighbours of (11, 10) span x 10 to 12, and only the column x = 12 is new: 9 + 3 blocks.
  EXPECT_EQ(buffer_.BlockCount(), 12u);
  EXPECT_EQ(buffer_.GetBlock(10, 10), block);
}

TEST_F(MapBufferTest, BlocksAtTheMapsCornerHaveOnlyTheirInnerNeighbours) {
  ASSERT_NE(buffer_.GetBlock(0, 0), nullptr);
  EXPECT_EQ(buffer_.BlockCount(), 4u);
  ASSERT_NE(buffer_.GetBlock(INT_MAX, 0), nullptr);
  // Columns INT_MAX - 1 and INT_MAX by rows 0 and 1; a neighbour at INT_MAX + 1 would overflow.
  EXPECT_EQ(buffer_.BlockCount(), 4u + 4u);
}

TEST_F(MapBufferTest, RoofAlphaGoesToBlocksNotDrawnSinceTheCameraMoved) {
  ScopedSlabShapes shapes;
  cMapblock3D* quiet = Insert(1, 1);
  for (int z : {0, 20, 40}) quiet->AddStatic({0x100, 1, 1, int8_t(z), 0, 0});
  // A stale value below the roof, which ApplyRoof must reset to 255.
  quiet->Statics()[0].alpha = 7;
  // The limit is inclusive: the static at exactly z 20 is hidden too.
  buffer_.SetRoofZ(20);
  buffer_.ApplyRoof();
  EXPECT_EQ(quiet->Statics()[0].alpha, 255);
  EXPECT_EQ(quiet->Statics()[1].alpha, ROOF_FADE_ALPHA);
  EXPECT_EQ(quiet->Statics()[2].alpha, ROOF_FADE_ALPHA);

  buffer_.SetRoofZ(cMapbuffer::kNoRoof);
  buffer_.ApplyRoof();
  EXPECT_EQ(quiet->Statics()[2].alpha, 255);

  buffer_.InvalidateLight();
  EXPECT_TRUE(quiet->SunChanged());

  cFader fader;
  fader.currentAlpha = 40;
  quiet->Statics()[1].fader = &fader;
  // The block takes over the fader's last alpha and drops its pointer, so the fader may then be
  // destroyed.
  buffer_.FinishFader(&fader);
  EXPECT_EQ(quiet->Statics()[1].alpha, 40);
  EXPECT_EQ(quiet->Statics()[1].fader, nullptr);
}

}  // namespace
