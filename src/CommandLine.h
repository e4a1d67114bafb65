#pragma once

#include <string>

// What the command line asked for. -server writes into the SERVER setting instead.
struct CommandLine {
  bool formTest = false;           // -gui FILE
  std::string formFile;
  std::string startFunction = "main";  // -run FUNCTION
  bool logToFile = false;          // -log
};

extern CommandLine pCommandLine;
