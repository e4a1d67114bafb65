#include "Logger.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "CommandLine.h"
#include "support/ScratchDir.h"

namespace {

struct LogToFile {
  LogToFile() {
    const char* arguments[] = {"quarn", "-log"};
    ParseCommandLine(2, arguments);
  }
  ~LogToFile() {
    pCommandLine = CommandLine();
    pLog.SetLogToFile(false);
  }
};

TEST(Logger, CutsLongLinesAt2047Characters) {
  testsupport::ScratchDir dir;
  testsupport::WorkingDir cwd(dir.Path());
  LogToFile toFile;
  std::string longText(3000, 'x');
  pLog.Write("%s", longText.c_str());
  EXPECT_EQ(dir.Read("debug.txt"), std::string(2047, 'x') + "\n");
}

TEST(Logger, AppendsEveryLineToDebugTxt) {
  testsupport::ScratchDir dir;
  dir.Write("debug.txt", "earlier\n");
  testsupport::WorkingDir cwd(dir.Path());
  LogToFile toFile;
  pLog.Write("SYS | %s %d", "step", 3);
  pLog.WriteString("100% %s %d unchanged");
  EXPECT_EQ(dir.Read("debug.txt"), "earlier\nSYS | step 3\n100% %s %d unchanged\n");
}

// The command line's object is destroyed among the first at the process's end; the lines that
// other objects log while they go must still reach the file.
TEST(Logger, KeepsItsDestinationWhenTheCommandLineObjectIsGone) {
  testsupport::ScratchDir dir;
  testsupport::WorkingDir cwd(dir.Path());
  LogToFile toFile;
  pCommandLine = CommandLine();
  testing::internal::CaptureStderr();
  pLog.Write("late");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(dir.Read("debug.txt"), "late\n");
}

TEST(Logger, WritesToStandardErrorWithoutTheSwitch) {
  testing::internal::CaptureStderr();
  pLog.WriteString("NET | %d");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "NET | %d\n");
}

TEST(Logger, UnwritableFolderLosesTheLineQuietly) {
  testsupport::ScratchDir dir;
  dir.Write("debug.txt/blocker", "");  // debug.txt is a folder, so it cannot be opened
  testsupport::WorkingDir cwd(dir.Path());
  LogToFile toFile;
  testing::internal::CaptureStderr();
  pLog.Write("lost");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // not moved to standard error either
  // The log goes on: once the file can be written, the next line is there.
  std::filesystem::remove_all(dir.File("debug.txt"));
  pLog.Write("kept");
  EXPECT_EQ(dir.Read("debug.txt"), "kept\n");
}

}  // namespace
