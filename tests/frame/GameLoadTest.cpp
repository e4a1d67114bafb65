// The game's data files, loaded from the demo world in their fixed order and freed again.

#include "Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "CommandLine.h"
#include "Config.h"
#include "Exceptions.h"
#include "HiFreqTimer.h"
#include "MacroTable.h"
#include "datawriter/DemoWorld.h"
#include "loaders/ArtLoader.h"
#include "loaders/MapLoader.h"
#include "loaders/MultisLoader.h"
#include "loaders/StaticModelLoader.h"
#include "loaders/TileDataLoader.h"
#include "renderer/MapBuffer.h"
#include "support/ScratchDir.h"

namespace {

// The labels of the timed steps that the log shows, in order.
std::vector<std::string> LoadingSteps(const std::string& log) {
  std::vector<std::string> steps;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("    | -> ", 0) != 0) continue;
    const size_t colon = line.find(" : ");
    EXPECT_NE(colon, std::string::npos) << line;
    const std::string duration = line.substr(colon + 3);
    EXPECT_TRUE(duration.find(" secs ") != std::string::npos || duration.find(" seconds ") != std::string::npos)
        << line;
    steps.push_back(line.substr(9, colon - 9));
  }
  return steps;
}

class GameLoad : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(datawriter::DemoWorld::Write(dir_.Path(), error)) << error;
  }
  void TearDown() override {
    pGame.FreeData();
    USE_CLILOCS = 1;
  }

  std::string Load() {
    testing::internal::CaptureStderr();
    pGame.LoadData(dir_.Path() + "/");
    return testing::internal::GetCapturedStderr();
  }

  testsupport::ScratchDir dir_;
  testsupport::WorkingDir cwd_{dir_.Path()};
};

TEST_F(GameLoad, ReadsTheDemoWorldInItsFixedOrder) {
  const std::vector<std::string> expected = {
      "mapinfo", "map",        "ground textures", "arts",             "fonts",   "hues",   "tiledata", "gumps",
      "skills",  "verdata",    "map buffer",      "tiledata buffer", "3D static models", "clilocs", "multis",
      "speech",  "macros"};
  EXPECT_EQ(LoadingSteps(Load()), expected);
  EXPECT_NE(pMapLoader, nullptr);
  EXPECT_NE(pMapbuffer, nullptr);
  EXPECT_NE(pMultisLoader, nullptr);
  EXPECT_NE(pMacroTable, nullptr);
  EXPECT_TRUE(pArtLoader.IsOpen());
  EXPECT_TRUE(pTileDataLoader.IsOpen());
  EXPECT_EQ(pStaticShapes, &pStaticModelLoader);
  EXPECT_NE(pStaticModelLoader.GetModel(datawriter::DemoWorld::kWallNorth), nullptr);

  pGame.FreeData();
  EXPECT_EQ(pMapLoader, nullptr);
  EXPECT_EQ(pMapbuffer, nullptr);
  EXPECT_EQ(pMultisLoader, nullptr);
  EXPECT_EQ(pMacroTable, nullptr);
  EXPECT_FALSE(pArtLoader.IsOpen());
  EXPECT_FALSE(pTileDataLoader.IsOpen());
  EXPECT_EQ(pStaticShapes, nullptr);
  EXPECT_EQ(pStaticModelLoader.GetModel(datawriter::DemoWorld::kWallNorth), nullptr);
}

// Showing one form on its own needs no 3D models.
TEST_F(GameLoad, LeavesOutTheStaticModelsWhenShowingAForm) {
  pCommandLine.formTest = true;
  const std::vector<std::string> steps = LoadingSteps(Load());
  pCommandLine.formTest = false;
  EXPECT_EQ(std::find(steps.begin(), steps.end(), "3D static models"), steps.end());
  EXPECT_EQ(steps.size(), 16u);
  EXPECT_EQ(pStaticShapes, nullptr);
}

// The logged totals are corrected for the cost of flagged starts: the steps must be started so.
TEST_F(GameLoad, EveryStepIsTimedWithAFlaggedStart) {
  const int plain = pTimerCalibration.plainStarts, flagged = pTimerCalibration.flaggedStarts;
  size_t steps = LoadingSteps(Load()).size();
  EXPECT_EQ(pTimerCalibration.flaggedStarts - flagged, int(steps));
  EXPECT_EQ(pTimerCalibration.plainStarts, plain);
}

TEST_F(GameLoad, LeavesOutTheMessagesWhenTheyAreSwitchedOff) {
  USE_CLILOCS = 0;
  const std::vector<std::string> steps = LoadingSteps(Load());
  EXPECT_EQ(std::find(steps.begin(), steps.end(), "clilocs"), steps.end());
  EXPECT_EQ(steps.back(), "macros");
}

// The version patches (the demo world has none), the messages and the speech keywords may be
// missing: every step still runs.
TEST_F(GameLoad, MissingOptionalFilesOnlyLog) {
  std::filesystem::remove(dir_.File("cliloc.enu"));
  std::filesystem::remove(dir_.File("Speech.mul"));
  EXPECT_EQ(LoadingSteps(Load()).size(), 17u);
  EXPECT_NE(pMapbuffer, nullptr);
}

// Loading again replaces what was loaded (the sanitizer build sees anything left behind).
TEST_F(GameLoad, SecondLoadReplacesTheFirst) {
  Load();
  EXPECT_EQ(LoadingSteps(Load()).size(), 17u);
  EXPECT_NE(pMapLoader, nullptr);
  EXPECT_NE(pMapbuffer, nullptr);
}

// A data file that must be there, or a map 0 that xml/Maps.xml does not describe, ends the
// loading at its step with the loader's error.
TEST_F(GameLoad, MissingMandatoryDataEndsTheLoadingAtItsStep) {
  struct Case {
    std::function<void(const testsupport::ScratchDir&)> damage;
    std::string error;
    std::vector<std::string> steps;
  } cases[] = {
      {[](const testsupport::ScratchDir& dir) { std::filesystem::remove(dir.File("art.mul")); },
       "Could not load art file: " + dir_.File("art.mul"), {"mapinfo", "map", "ground textures"}},
      {[](const testsupport::ScratchDir& dir) { dir.Write("xml/Maps.xml", "<MAPS><MAP><ID>1</ID></MAP></MAPS>"); },
       "Tried to load unknown map file", {"mapinfo"}},
      // Read from the working folder, whatever MULPATH says.
      {[](const testsupport::ScratchDir& dir) { std::filesystem::remove(dir.File("data/models.qxm")); },
       "model file not found: ./data/models.qxm",
       {"mapinfo", "map", "ground textures", "arts", "fonts", "hues", "tiledata", "gumps", "skills", "verdata",
        "map buffer", "tiledata buffer"}},
  };
  for (const Case& c : cases) {
    SetUp();
    c.damage(dir_);
    testing::internal::CaptureStderr();
    try {
      pGame.LoadData(dir_.Path() + "/");
      ADD_FAILURE() << "no exception for " << c.error;
    } catch (const cException& e) {
      EXPECT_EQ(e.GetMessage(), c.error);
    }
    EXPECT_EQ(LoadingSteps(testing::internal::GetCapturedStderr()), c.steps) << c.error;
    pGame.FreeData();
  }
}

}  // namespace
