/*
 * Checks that MainScriptPath treats the exact setting "root" as the script folder, and puts each
 * other tested setting unchanged between "script/" and "/quarn.csl".
 */
#include "csl/host/MainScript.h"

#include <gtest/gtest.h>

namespace {

TEST(MainScript, OnlyTheWholeWordRootMeansTheScriptFolderItself) {
  struct Case {
    const char* setting;
    const char* path;
  } cases[] = {
      {"root", "script/quarn.csl"},
      {"Root", "script/Root/quarn.csl"},
      {"root/", "script/root//quarn.csl"},
      {"shard", "script/shard/quarn.csl"},
      {"", "script//quarn.csl"},
  };
  for (const Case& c : cases) EXPECT_EQ(MainScriptPath(c.setting), c.path) << c.setting;
}

}  // namespace
