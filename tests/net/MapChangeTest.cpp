// The server moves the player to another map: its files, sky box and fog, in the program's
// window with the game loaded on the demo world.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <string>

#include "Config.h"
#include "Exceptions.h"
#include "Game.h"
#include "NetTestSupport.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/TextureWriter.h"
#include "loaders/UOMap.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/MapChange.h"
#include "net/NetworkState.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/3d/Renderer3D.h"
#include "support/ProgramWindow.h"
#include "support/ScratchDir.h"
#include "testshard/WorldPackets.h"

using datawriter::DemoWorld;

namespace {

using Colour = std::array<int, 3>;

// Needs a current GL context. GL hands the colour back as floats from 0 to 1, so adding 0.5 before
// the cast rounds to the nearest step instead of cutting off: a stored 199.99 still reads as 200.
Colour FogColour() {
  GLfloat colour[4] = {};
  glGetFloatv(GL_FOG_COLOR, colour);
  return {int(colour[0] * 255 + 0.5f), int(colour[1] * 255 + 0.5f), int(colour[2] * 255 + 0.5f)};
}

// Runs the real game and renderer on a scratch demo world, with a client whose errors go to
// nettest::Errors(). Tests send a map packet and then look at the globals the change touches:
// pMapLoader, pMapbuffer, netCurrentMap, the sky box and the fog.
class MapChange : public nettest::ReplacedClientTest {
 protected:
  void SetUp() override {
    window_ = OpenProgramWindow();
    if (!window_) GTEST_SKIP() << "no display for the program's window";
    nettest::ReplacedClientTest::SetUp();
    std::string error;
    ASSERT_TRUE(DemoWorld::Write(dir_.Path(), error)) << error;
    // Only map 0's sky box is there, so a switch to another shows.
    for (const char* face : {"east", "top", "west", "north", "south"}) {
      ASSERT_TRUE(datawriter::WriteJpeg(dir_.File(std::string("textures/skybox/skybox_") + face + ".jpg"),
                                        datawriter::ImageRGBA(8, 8, 0x8080C0FFu), error));
    }
    MULPATH = dir_.Path() + "/";
    Quietly([] { pGame.Init(); });
    // The client comes after pGame.Init() because its construction already sets map 0's fog, which
    // the first test checks.
    Quietly([] { ReplaceClient(new cClient(nettest::RecordError)); });
  }
  void TearDown() override {
    // GoogleTest calls TearDown() even when SetUp() skipped. Without a window nothing was set up,
    // so there is nothing to undo.
    if (!window_) return;
    // The client goes before the game data and renderer it works on; the base TearDown() then
    // deletes the retired clients.
    Quietly([] {
      ReplaceClient(nullptr);
      pGame.DeInit();
    });
    MULPATH = "";
    nettest::ReplacedClientTest::TearDown();
  }

  // Takes a plain function pointer, so only lambdas without captures fit. A step must not capture
  // output itself, since GoogleTest allows one capture per stream at a time.
  static void Quietly(void (*step)()) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    step();
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
  }
  // Delivers the map change and returns what went to standard output.
  std::string ChangeTo(uint8_t map) {
    const testshard::Bytes packet = testshard::MapChangePacket(map);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    pClient->ProcessData(packet.data(), packet.size());
    testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout();
  }
  static const SkyBox& Sky() { return static_cast<Renderer3D*>(pGame.GetRenderer())->GetSkyBox(); }
  static int MapWidth() { return static_cast<UOMapLoader*>(pMapLoader)->Width(); }

  testsupport::GLTestWindow* window_ = nullptr;
  testsupport::ScratchDir dir_;
  // Declared after dir_ because it is built from its path; it is also destroyed first, before the
  // directory goes.
  testsupport::WorkingDir cwd_{dir_.Path()};
};

TEST_F(MapChange, OpensTheMapsFilesAndTakesItsSkyAndFog) {
  EXPECT_EQ(FogColour(), (Colour{200, 210, 230}));  // map 0's, from the client's construction
  ASSERT_TRUE(Sky().HasFace(SkyBox::East));
  // Asks for a block of map 0, so that the count of zero below shows the change emptied the
  // buffer.
  pMapbuffer->GetBlock(12, 14);

  EXPECT_EQ(ChangeTo(DemoWorld::kPlainMap), "Map changed from : 0 to: 1\n");
  EXPECT_EQ(netCurrentMap, DemoWorld::kPlainMap);
  EXPECT_EQ(MapWidth(), DemoWorld::kPlainBlocks);
  EXPECT_EQ(pMapbuffer->BlockCount(), 0u);
  EXPECT_EQ(pMapbuffer->GetBlock(1, 1)->VertexHeight(3, 3), DemoWorld::kPlainZ);
  EXPECT_FALSE(Sky().HasFace(SkyBox::East));
  EXPECT_EQ(FogColour(), (Colour{40, 60, 90}));

  // Asking for the current map again logs nothing.
  EXPECT_EQ(ChangeTo(DemoWorld::kPlainMap), "");

  // Map 2 is map 1's files under a fog of its own.
  EXPECT_EQ(ChangeTo(DemoWorld::kPlainMirrorMap), "Map changed from : 1 to: 1\n");
  // The mirror resolves to map 1, so the number stays 1 and only the fog tells the two apart.
  EXPECT_EQ(netCurrentMap, DemoWorld::kPlainMap);
  EXPECT_EQ(MapWidth(), DemoWorld::kPlainBlocks);
  EXPECT_EQ(FogColour(), (Colour{120, 20, 20}));

  EXPECT_EQ(ChangeTo(0), "Map changed from : 1 to: 0\n");
  EXPECT_EQ(MapWidth(), DemoWorld::kWidthBlocks);
  EXPECT_TRUE(Sky().HasFace(SkyBox::East));
}

TEST_F(MapChange, AnUnknownMapEndsTheProgramAndLeavesTheWorldAsItWas) {
  const MapLoader* before = pMapLoader;
  const testshard::Bytes packet = testshard::MapChangePacket(9);
  testing::internal::CaptureStderr();
  try {
    pClient->ProcessData(packet.data(), packet.size());
    // A non-fatal failure, so the capture below is still closed and the remaining checks run.
    ADD_FAILURE() << "no exception";
  } catch (const cException& error) {
    EXPECT_EQ(error.GetMessage(), "Wanted to change to an unknown map!");
  }
  testing::internal::GetCapturedStderr();
  // The same loader pointer shows that the number was refused before the old map was given up.
  EXPECT_EQ(pMapLoader, before);
  EXPECT_EQ(netCurrentMap, 0);
}

TEST_F(MapChange, LoadingTheDataStartsOnMapZeroAgain) {
  ChangeTo(DemoWorld::kPlainMap);
  Quietly([] { pGame.LoadData(MULPATH); });
  EXPECT_EQ(netCurrentMap, 0);
  EXPECT_EQ(ChangeTo(DemoWorld::kPlainMap), "Map changed from : 0 to: 1\n");
}

TEST_F(MapChange, WithTheDataReleasedItIsOnlyLogged) {
  // Map 9 throws while data is loaded; here it is only logged, so the check for loaded data comes
  // before the one for a known map.
  Quietly([] { pGame.FreeData(); });
  const testshard::Bytes packet = testshard::MapChangePacket(9);
  testing::internal::CaptureStderr();
  pClient->ProcessData(packet.data(), packet.size());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "NET | Map change to 9 ignored while the game's data is not loaded\n");
  EXPECT_EQ(netCurrentMap, 0);
}

}  // namespace
