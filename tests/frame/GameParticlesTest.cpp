// The game's particle effects: their definitions loaded by Init after the world lists and before
// the renderer, everything gone after DeInit, and effects advanced only in world mode.

#include "Game.h"

#include <gtest/gtest.h>

#include "Config.h"
#include "datawriter/DemoParticles.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/ParticlesXmlWriter.h"
#include "renderer/particles/ParticleHandler.h"
#include "renderer/particles/ParticleLoader.h"
#include "support/FakeClock.h"
#include "support/ProgramWindow.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::DemoParticles;

TEST(GameParticles, InitLoadsTheDefinitionsBeforeTheRendererAndDeInitDropsThemWithTheEffects) {
  if (!OpenProgramWindow()) GTEST_SKIP() << "no display for the program's window";
  testsupport::ScratchDir dir;
  // Some data, such as the static models, is read relative to the working folder and not through
  // MULPATH, so both have to lead to the demo world.
  testsupport::WorkingDir cwd(dir.Path());
  std::string error;
  ASSERT_TRUE(datawriter::DemoWorld::Write(dir.Path(), error)) << error;
  MULPATH = dir.Path() + "/";
  testing::internal::CaptureStderr();
  pGame.Init();
  const std::string log = testing::internal::GetCapturedStderr();
  // The order of loading is read from the log: the offsets of the macros, particles and renderer
  // lines must rise in that sequence.
  const size_t particles = log.find("    | -> loading particles\n");
  ASSERT_NE(particles, std::string::npos) << log;
  EXPECT_LT(log.find("    | -> macros"), particles);
  EXPECT_LT(particles, log.find("    | -> renderer\n"));
  EXPECT_EQ(pParticleLoader.GetDefinitions().size(), DemoParticles::Effects().size());

  // An effect is left alive so that DeInit has something to drop. Each capture is ended before the
  // next begins, as GoogleTest allows only one on stderr at a time.
  testing::internal::CaptureStderr();
  pParticleHandler.AddEffectById(DemoParticles::kFireId, 1, 2, 3);
  testing::internal::GetCapturedStderr();
  testing::internal::CaptureStderr();
  pGame.DeInit();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(pParticleHandler.GetEffects().empty());
  EXPECT_TRUE(pParticleLoader.GetDefinitions().empty());
  MULPATH = "";
}

// Needs neither a window nor the game's data: a local Game starts in GUI-only mode, and the
// definitions come from a file written here.
TEST(GameParticles, EffectsAdvanceOnlyInWorldMode) {
  testsupport::ScratchDir dir;
  dir.Write("particles.xml", datawriter::ParticlesXml(DemoParticles::Effects()));
  pParticleLoader.Load(dir.File("particles.xml"));
  testsupport::FakeClock clock(1000);
  testing::internal::CaptureStderr();  // its image is not there
  const uint32_t id = pParticleHandler.AddEffectById(DemoParticles::kFlashId, 1, 2, 3);
  testing::internal::GetCapturedStderr();
  Game game;
  // The first step has 100 ms to spend but must leave the burst waiting. The clock then stands
  // still, so the step in world mode gets just the minimum of one millisecond, and the particles
  // must appear even so.
  clock.Advance(100);
  game.Handle();
  EXPECT_TRUE(pParticleHandler.GetEffect(id)->IsActive());  // its one burst is still to come
  game.OnEnterWorld();
  game.Handle();
  EXPECT_FALSE(pParticleHandler.GetEffect(id)->Particles().empty());
  // The handler and the loader are globals that outlive the local game, so they are emptied by
  // hand for the tests that follow.
  pParticleHandler.Clear();
  pParticleLoader.Clear();
}

}  // namespace
