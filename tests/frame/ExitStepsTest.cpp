// What the game made and still holds when the orderly shut-down was skipped (an exception out of
// the frame loop) is deleted when the process ends.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "loaders/MapLoader.h"
#include "loaders/MultisLoader.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/MapBuffer.h"
#include "support/ScratchDir.h"

namespace {

// The deletion happens in a child process, so the destructor reports it on stderr, which is what
// EXPECT_EXIT matches against.
struct LoudMapbuffer : cMapbuffer {
  ~LoudMapbuffer() override { fprintf(stderr, "map buffer deleted\n"); }
  cMapblock3D* GetBlock(int, int) override { return nullptr; }
};

struct LoudMapLoader : MapLoader {
  ~LoudMapLoader() override { fprintf(stderr, "map loader deleted\n"); }
  int LoadMapBlock(int, int, MapBlockCells&) override { return 0; }
  std::vector<StaticRecord> LoadStatics(int, int) override { return {}; }
};

struct LoudMultis : cMultisLoader {
  using cMultisLoader::cMultisLoader;
  ~LoudMultis() override { fprintf(stderr, "multi table deleted\n"); }
};

TEST(ExitSteps, WhatTheGlobalPointersStillHoldIsDeletedAtProcessEnd) {
  // In this style the child starts the test binary afresh and runs this test from its beginning,
  // so it also makes its own scratch folder and files.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testsupport::ScratchDir dir;
  dir.Write("multi.mul", "");
  dir.Write("multi.idx", "");
  const struct {
    const char* deleted;
    // Called only inside the death test's statement, so the parent's global pointers stay as they
    // were.
    std::function<void()> set;
  } cases[] = {
      {"map buffer deleted", [] { pMapbuffer = new LoudMapbuffer; }},
      {"map loader deleted", [] { pMapLoader = new LoudMapLoader; }},
      {"multi table deleted", [&] { pMultisLoader = new LoudMultis(dir.File("multi.mul"), dir.File("multi.idx")); }},
  };
  for (const auto& c : cases) {
    // The child must leave through exit, which runs the destructors of static objects and the
    // atexit handlers; _exit or abort would skip them and nothing would be printed.
    EXPECT_EXIT(
        {
          c.set();
          exit(0);
        },
        testing::ExitedWithCode(0), c.deleted);
  }
}

}  // namespace
