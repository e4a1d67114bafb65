// The scene vertex buffer of a whole frame drawn by texture, as the renderer draws it, against the
// same buffer drawn a strip per batch in the order it was filled: the two images must not differ.

#include "WorldFrame.h"

#include "renderer/DynamicObjects.h"
#include "renderer/3d/SceneMaker.h"
#include "support/StripPerBatch.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The window's pixels after the scene's opaque batches are drawn through the frame's camera,
// in the state the frame left.
std::vector<uint32_t> SceneImage(const std::function<void()>& draw) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  pCamera.ApplyView();
  draw();
  std::vector<uint32_t> pixels(size_t(WIDTH) * HEIGHT);
  glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  }
  return most;
}

class SceneDrawing : public WorldFrame {
 protected:
  void TearDown() override {
    pDynamicObjectList.Clear();
    WorldFrame::TearDown();
  }

  // Draws the frame, then its scene both ways; the view must show models and terrain.
  void ExpectTheSameImageBothWays(const std::string& view) {
    renderer_->DrawFrame();  // fills the buffer as the game does; the textures stay held
    const std::vector<SceneBatch>& batches = pSceneMaker.OpaqueBatches();
    const auto triangles =
        std::count_if(batches.begin(), batches.end(), [](const SceneBatch& b) { return b.count == 3; });
    ASSERT_GT(triangles, 100) << "no models in view";
    ASSERT_GT(batches.size() - size_t(triangles), 1000u) << "too little terrain in view";

    const std::vector<uint32_t> strips =
        SceneImage([] { testsupport::DrawStripPerBatch(pSceneMaker, pSceneMaker.OpaqueBatches()); });
    window_->SaveScreenshot(view + "_strip_per_batch");
    const std::vector<uint32_t> drawn = SceneImage([] { pSceneMaker.Render(); });
    window_->SaveScreenshot(view + "_by_texture");

    int differing = 0, most = 0, background = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i] != strips[i]) ++differing;
      most = std::max(most, ChannelDifference(drawn[i], strips[i]));
      if (drawn[i] == drawn[0]) ++background;
    }
    EXPECT_EQ(differing, 0) << "largest difference of a channel: " << most;
    EXPECT_LT(background, int(drawn.size()) / 2) << "the view shows too little of the scene";
  }
};

TEST_F(SceneDrawing, TheStandardViewByTextureIsTheImageOfAStripPerBatch) {
  ExpectTheSameImageBothWays("scene_standard");
}

// Models side by side in the yard and on the slopes beyond it, of four models in turn, so that
// grouping by texture draws them in another order than they were added.
TEST_F(SceneDrawing, AViewFullOfModelsByTextureIsTheImageOfAStripPerBatch) {
  using W = datawriter::DemoWorld;
  const uint16_t tiles[] = {W::kBarrel, W::kRoof, W::kSign, W::kWallNorth};
  const int x0 = W::kStartX - 12, y0 = W::kStartY - 12;
  for (int i = 0; i < 25 * 16; ++i) {
    const int x = x0 + i % 25, y = y0 + i / 25;
    pDynamicObjectList.AddWorldItem(uint32_t(0x40000000 + i), tiles[i % 4], 0, x, y, CellZ(x, y), 1, 0, 0, 0);
  }
  ExpectTheSameImageBothWays("scene_models");
}

}  // namespace
