// The sky box of the renderer: which images it loads for a map, and that it fills the view
// where nothing of the world is drawn.

#include <gtest/gtest.h>

#include "ColourNear.h"
#include "Exceptions.h"
#include "RendererFolder.h"
#include "gui/GUIHandler.h"
#include "renderer/Texture.h"
#include "renderer/3d/Camera.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/MapBuffer3D.h"
#include "renderer/3d/Renderer3D.h"
#include "support/FakeClock.h"
#include "support/ProgramWindow.h"

namespace {

TEST(SkyBox, EachMapShowsItsOwnImagesAndMissingOnesAreLeftOut) {
  QUARN_REQUIRE_PROGRAM_WINDOW(window);
  RendererFolder folder;
  const uint32_t colours[5] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFF00FFu, 0x00FFFFFFu};
  folder.WriteFaces("textures/dungeon/sky", colours);

  Renderer3D renderer;
  testing::internal::CaptureStderr();
  renderer.Init();  // map 0's default sky box is not there
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Error loading texture: ./textures/skybox/skybox_east.jpg"), std::string::npos) << log;
  for (int face = 0; face < SkyBox::kFaces; ++face) EXPECT_FALSE(renderer.GetSkyBox().HasFace(SkyBox::Face(face)));

  renderer.SetMap(3);
  for (int face = 0; face < SkyBox::kFaces; ++face) EXPECT_TRUE(renderer.GetSkyBox().HasFace(SkyBox::Face(face)));
  renderer.DeInit();
}

TEST(Renderer3DInit, CursorsComeFromTheArtFileAndMissingOnesKeepTheirImage) {
  QUARN_REQUIRE_PROGRAM_WINDOW(window);
  RendererFolder folder;
  Texture* kept = new Texture();
  pGUIHandler.SetTexture(GUIHandler::kWarCursor, kept);
  Renderer3D renderer;
  testing::internal::CaptureStderr();
  renderer.Init();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(pGUIHandler.GetTexture(GUIHandler::kWarCursor), kept);
  EXPECT_EQ(pGUIHandler.GetTexture(GUIHandler::kWarTargetCursor), nullptr);
  ASSERT_NE(pGUIHandler.GetTexture(GUIHandler::kCursor), nullptr);
  EXPECT_EQ(pGUIHandler.GetTexture(GUIHandler::kCursor)->GetImageWidth(), 12);
  renderer.DeInit();
}

// The art file closed (its data released): the cursors keep what they had.
TEST(Renderer3DInit, WithTheArtClosedTheCursorsStayAsTheyWere) {
  QUARN_REQUIRE_PROGRAM_WINDOW(window);
  RendererFolder folder;
  pArtLoader.DeInit();
  Renderer3D renderer;
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(renderer.Init());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(pGUIHandler.GetTexture(GUIHandler::kCursor), nullptr);
  renderer.DeInit();
}

TEST(SkyBox, UnknownMapIsAnError) {
  QUARN_REQUIRE_PROGRAM_WINDOW(window);
  RendererFolder folder;
  Renderer3D renderer;
  testing::internal::CaptureStderr();
  renderer.Init();
  testing::internal::GetCapturedStderr();
  try {
    renderer.SetMap(7);
    ADD_FAILURE() << "no exception";
  } catch (const cException& e) {
    EXPECT_NE(std::string(e.GetDebugText()).find("unknown map!"), std::string::npos);
  }
  renderer.DeInit();
}

// The camera's start view looks down at 45 degrees toward the corner of the west and the north
// face; below the horizon, where the box has no face, the clear colour shows.
TEST(SkyBox, FillsTheViewAboveTheHorizon) {
  QUARN_REQUIRE_PROGRAM_WINDOW(window);
  RendererFolder folder;
  const uint32_t colours[5] = {0xC00000FFu, 0x00C000FFu, 0x0000C0FFu, 0xC0C000FFu, 0x00C0C0FFu};
  folder.WriteFaces("textures/skybox/skybox", colours);
  pMapbuffer = new cMapbuffer3D();  // without a map: every block is empty
  testsupport::FakeClock clock;  // early in the sun's first interval: the frame leaves the sun where it is
  Renderer3D renderer;
  renderer.Init();
  pCamera.Reset();
  renderer.DrawFrame();
  delete pMapbuffer;
  pMapbuffer = nullptr;
  window->SaveScreenshot("sky_box");
  EXPECT_TRUE(ColourNear(window->Pixel(100, 450), 0x0000C0, 3));  // west
  EXPECT_TRUE(ColourNear(window->Pixel(540, 450), 0xC0C000, 3));  // north
  EXPECT_TRUE(ColourNear(window->Pixel(320, 40), 0x808080, 2));   // nothing: the clear colour
  renderer.DeInit();
}

}  // namespace
