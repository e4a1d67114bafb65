// The trace is set up once per process from ZTRACE, so every case runs in a child process.
#include "csl/ZTrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "csl/ZException.h"

namespace {

// ctest runs every case as a process of its own, side by side in one folder, so each case
// keeps its files under its own name.
std::string caseFile(const char* what) {
  return std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + what;
}

std::string capturedFile() { return caseFile("stdout.txt"); }
std::string traceFile() { return caseFile("trace.log"); }

// Runs in the child. ZTRACE must be settled before the exception is raised, since the trace reads
// it only once. The exit code tells the parent what happened: 0 when the exception was caught, 1
// when raise returned, 2 when standard output could not be redirected.
[[noreturn]] void raiseInChild(const char* setting, bool captureStdout) {
  if (setting) {
    std::string value = setting;
    // The placeholder, nine characters long, lets a literal setting refer to the file named after
    // the running case.
    size_t placeholder = value.find("TRACEFILE");
    if (placeholder != std::string::npos) value.replace(placeholder, 9, traceFile());
    setenv("ZTRACE", value.c_str(), 1);
  } else {
    unsetenv("ZTRACE");
  }
  if (captureStdout && !freopen(capturedFile().c_str(), "w", stdout)) exit(2);
  try {
    ZException::raise("Invalid index", "dir\\list.src", 12);
  } catch (const ZException&) {
    fflush(stdout);
    exit(0);
  }
  exit(1);
}

std::string captured() {
  std::ifstream in(capturedFile());
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

class ZTraceDeathTest : public testing::Test {
 protected:
  void SetUp() override {
    // This style starts the test program anew for the child, which repeats the case up to its
    // death statement. SetUp therefore runs in the child as well and removes the files again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    remove(capturedFile().c_str());
    remove(traceFile().c_str());
  }
  void TearDown() override {
    remove(capturedFile().c_str());
    remove(traceFile().c_str());
  }
};

TEST_F(ZTraceDeathTest, StandardErrorWithFileAndLine) {
  // The pattern is anchored at both ends, so nothing else may reach standard error. The folder in
  // "dir\\list.src" is dropped from the prefix.
  EXPECT_EXIT(raiseInChild("stderr", false), testing::ExitedWithCode(0),
              "^list\\.src\\(12\\) \\+ZException\nlist\\.src\\(12\\)  >Invalid index\nlist\\.src\\(12\\) -ZException\n$");
}

TEST_F(ZTraceDeathTest, StandardOutputWithoutPrefix) {
  // Upper case and the blank before the comma are accepted, and 0 leaves out the prefix.
  EXPECT_EXIT(raiseInChild("STDOUT , 0", true), testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(captured(), "+ZException\n >Invalid index\n-ZException\n");
}

TEST_F(ZTraceDeathTest, FileAppendedWithTheFileNameOnly) {
  // The child writes this line again after its own SetUp, so the trace still finds text to append
  // to.
  std::ofstream(traceFile()) << "earlier\n";
  EXPECT_EXIT(raiseInChild("TRACEFILE,1", false), testing::ExitedWithCode(0), "^$");
  std::ifstream in(traceFile());
  std::stringstream contents;
  contents << in.rdbuf();
  EXPECT_EQ(contents.str(), "earlier\nlist.src +ZException\nlist.src  >Invalid index\nlist.src -ZException\n");
}

TEST_F(ZTraceDeathTest, AFileThatCannotBeOpenedLosesItsRecordsQuietly) {
  // Exit code 0 shows that the exception still reached its handler.
  EXPECT_EXIT(raiseInChild("no-such-folder/trace.log,1", false), testing::ExitedWithCode(0), "^$");
}

TEST_F(ZTraceDeathTest, EmptyTargetOrNoVariableWritesNothing) {
  EXPECT_EXIT(raiseInChild(", 2", true), testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(captured(), "");
  // The child reopens the capture file with "w", so output from the run before cannot be mistaken
  // for its own.
  EXPECT_EXIT(raiseInChild(nullptr, true), testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(captured(), "");
}

}  // namespace
