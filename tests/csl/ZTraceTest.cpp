// The trace is set up once per process from ZTRACE, so every case runs in a child process.
#include "csl/ZTrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "csl/ZException.h"

namespace {

const char* const kCaptured = "ztrace-test-output.txt";

[[noreturn]] void raiseInChild(const char* setting, bool captureStdout) {
  if (setting) {
    setenv("ZTRACE", setting, 1);
  } else {
    unsetenv("ZTRACE");
  }
  if (captureStdout && !freopen(kCaptured, "w", stdout)) exit(2);
  try {
    ZException::raise("Invalid index", "dir\\list.src", 12);
  } catch (const ZException&) {
    fflush(stdout);
    exit(0);
  }
  exit(1);
}

std::string captured() {
  std::ifstream in(kCaptured);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

class ZTraceDeathTest : public testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    remove(kCaptured);
    remove("trace.log");
  }
  void TearDown() override {
    remove(kCaptured);
    remove("trace.log");
  }
};

TEST_F(ZTraceDeathTest, StandardErrorWithFileAndLine) {
  EXPECT_EXIT(raiseInChild("stderr", false), testing::ExitedWithCode(0),
              "^list\\.src\\(12\\) \\+ZException\nlist\\.src\\(12\\)  >Invalid index\nlist\\.src\\(12\\) -ZException\n$");
}

TEST_F(ZTraceDeathTest, StandardOutputWithoutPrefix) {
  EXPECT_EXIT(raiseInChild("STDOUT , 0", true), testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(captured(), "+ZException\n >Invalid index\n-ZException\n");
}

TEST_F(ZTraceDeathTest, FileAppendedWithTheFileNameOnly) {
  std::ofstream("trace.log") << "earlier\n";
  EXPECT_EXIT(raiseInChild("trace.log,1", false), testing::ExitedWithCode(0), "^$");
  std::ifstream in("trace.log");
  std::stringstream contents;
  contents << in.rdbuf();
  EXPECT_EQ(contents.str(), "earlier\nlist.src +ZException\nlist.src  >Invalid index\nlist.src -ZException\n");
}

TEST_F(ZTraceDeathTest, EmptyTargetOrNoVariableWritesNothing) {
  EXPECT_EXIT(raiseInChild(", 2", true), testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(captured(), "");
  EXPECT_EXIT(raiseInChild(nullptr, true), testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(captured(), "");
}

}  // namespace
