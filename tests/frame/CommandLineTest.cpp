/*
 * Runs ParseCommandLine on a table of argument lists and compares what it leaves behind. The
 * parser reports through globals, namely pCommandLine, SERVER and the log's file setting, so
 * Parse() saves them, runs the parser, copies the outcome and puts them back. The rows therefore
 * do not influence one another.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "Config.h"
#include "Logger.h"

namespace {

struct Parsed {
  CommandLine line;
  std::string server;
  bool logToFile;  // the log's own choice
};

Parsed Parse(std::vector<const char*> arguments) {
  CommandLine savedLine = pCommandLine;
  std::string savedServer = SERVER;
  const bool savedLog = pLog.LogsToFile();
  pCommandLine = CommandLine();
  SERVER = "from-config";
  // Takes the place of argv[0], the program's name, which is not read as a switch.
  arguments.insert(arguments.begin(), "quarn");
  ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
  // The copy must be taken before the globals are restored below.
  Parsed parsed{pCommandLine, SERVER, pLog.LogsToFile()};
  pCommandLine = savedLine;
  SERVER = savedServer;
  pLog.SetLogToFile(savedLog);
  return parsed;
}

TEST(CommandLine, TheTableOfSwitches) {
  // Switches match exactly, including case: "-LOG", "--log" and "-logx" are passed over without an
  // error.
  struct Case {
    std::vector<const char*> arguments;
    bool formTest;
    std::string formFile;
    std::string startFunction;
    bool logToFile;
    std::string server;
  } cases[] = {
      {{}, false, "", "main", false, "from-config"},
      {{"-log"}, false, "", "main", true, "from-config"},
      {{"-run"}, false, "", "main", false, "from-config"},  // a value-taking switch at the end is ignored
      {{"-run", "start"}, false, "", "start", false, "from-config"},
      {{"-server", "shard.example"}, false, "", "main", false, "shard.example"},
      {{"-gui", "forms/login.xml"}, true, "forms/login.xml", "main", false, "from-config"},
      {{"-gui"}, false, "", "main", false, "from-config"},
      {{"-run", "-log"}, false, "", "-log", false, "from-config"},  // a value is never read as a switch
      {{"-run", "a", "-run", "b"}, false, "", "b", false, "from-config"},  // the last one wins
      {{"-LOG", "--log", "-logx", "other", "-server"}, false, "", "main", false, "from-config"},
      {{"-server", "a", "-log", "-gui", "f.xml", "-run", "go"}, true, "f.xml", "go", true, "a"},
  };
  for (const Case& c : cases) {
    // The joined arguments name the failing row in the test's output.
    std::string label;
    for (const char* a : c.arguments) label += std::string(a) + " ";
    Parsed parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.line.formTest, c.formTest) << label;
    EXPECT_EQ(parsed.line.formFile, c.formFile) << label;
    EXPECT_EQ(parsed.line.startFunction, c.startFunction) << label;
    EXPECT_EQ(parsed.line.logToFile, c.logToFile) << label;
    EXPECT_EQ(parsed.logToFile, c.logToFile) << label;
    EXPECT_EQ(parsed.server, c.server) << label;
  }
}

}  // namespace
