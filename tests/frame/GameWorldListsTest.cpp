// The game's world lists: emptied by every Init and DeInit, and heard by the renderer.

#include "Game.h"

#include <gtest/gtest.h>

#include <vector>

#include "Config.h"
#include "datawriter/DemoWorld.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "support/ProgramWindow.h"
#include "support/ScratchDir.h"

namespace {

// Tells what it heard of the lists, and draws nothing.
class ListeningRenderer : public Renderer {
 public:
  int Init() override { return 1; }
  int DeInit() override { return 1; }
  int RenderScene() override { return 1; }
  void PickObject(int, int, cDynamicObject**, cCharacter**) override {}
  bool PickPosition(int, int, int, int&, int&, int&) override { return false; }
  int GetViewDistance() const override { return 1; }
  // Notes the serial as text instead of keeping the pointer, so the record stays readable after
  // the item is deleted.
  void OnAddDynamic(cDynamicObject* item) override { heard.push_back("+item " + std::to_string(item->serial)); }
  void OnDeleteDynamic(cDynamicObject* item) override { heard.push_back("-item " + std::to_string(item->serial)); }
  void OnAddCharacter(cCharacter* character) override {
    heard.push_back("+character " + std::to_string(character->serial));
  }
  void OnDeleteCharacter(cCharacter* character) override {
    heard.push_back("-character " + std::to_string(character->serial));
  }

  // Items and characters share one list, so the order between the two kinds is checked as well.
  std::vector<std::string> heard;
};

class GameWorldLists : public testing::Test {
 protected:
  void SetUp() override {
    if (!OpenProgramWindow()) GTEST_SKIP() << "no display for the program's window";
    std::string error;
    ASSERT_TRUE(datawriter::DemoWorld::Write(dir_.Path(), error)) << error;
    MULPATH = dir_.Path() + "/";
  }
  // GoogleTest calls this even when SetUp skipped or failed, and both tests have already called
  // DeInit themselves, so DeInit has to cope with a game that is not initialised.
  void TearDown() override {
    Quietly([] { pGame.DeInit(); });
    MULPATH = "";
    pDynamicObjectList.Clear();
    pCharacterList.Clear();
  }

  // Takes a plain function pointer, so only lambdas without captures fit; that is enough because
  // the game is a global. The captured log is thrown away.
  static void Quietly(void (*step)()) {
    testing::internal::CaptureStderr();
    step();
    testing::internal::GetCapturedStderr();
  }
  // The serials 1 and 2 differ so that the Delete calls and the heard lines can tell the item from
  // the character.
  static void Populate() {
    pDynamicObjectList.AddWorldItem(1, 0x100, 0, 10, 10, 0, 1, 0, 0, 0);
    pCharacterList.Add(2, 10, 10, 0, 400);
  }

  testsupport::ScratchDir dir_;
  // Must stay below dir_: it is initialised from that folder's path, and members are destroyed in
  // reverse order, so it goes first.
  testsupport::WorkingDir cwd_{dir_.Path()};
};

// The lists are filled before Init to show that it clears what was there earlier, and filled again
// because DeInit would otherwise find them already empty.
TEST_F(GameWorldLists, InitAndDeInitEmptyBothLists) {
  Populate();
  Quietly([] { pGame.Init(); });
  EXPECT_TRUE(pDynamicObjectList.GetItems().empty());
  EXPECT_TRUE(pCharacterList.Characters().empty());
  Populate();
  Quietly([] { pGame.DeInit(); });
  EXPECT_TRUE(pDynamicObjectList.GetItems().empty());
  EXPECT_TRUE(pCharacterList.Characters().empty());
}

TEST_F(GameWorldLists, TheListsReachTheRenderer) {
  Quietly([] { pGame.Init(); });
  auto listening = std::make_unique<ListeningRenderer>();
  // SetRenderer takes over the ownership, so this plain pointer is kept for reading the record and
  // is used only before DeInit.
  ListeningRenderer* renderer = listening.get();
  // Init has a renderer step of its own, so the listener is put in after it, and before Populate
  // so that it hears the additions too.
  pGame.SetRenderer(std::move(listening));
  Populate();
  pDynamicObjectList.Delete(1);
  pCharacterList.Delete(2);
  EXPECT_EQ(renderer->heard,
            (std::vector<std::string>{"+item 1", "+character 2", "-item 1", "-character 2"}));

  // Without a renderer the lists go on without it.
  Quietly([] { pGame.DeInit(); });
  // Nothing is compared here: the part passes if adding and deleting run through with no renderer
  // to tell.
  Populate();
  pDynamicObjectList.Delete(1);
  pCharacterList.Delete(2);
}

}  // namespace
