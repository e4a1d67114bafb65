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

// Fills pCommandLine from the program's arguments (SERVER from -server, and the log's
// destination from -log). Switches are
// matched whole and case-sensitive; a switch that takes a value consumes the next argument,
// one without its value and every other argument are ignored, and the last of a repeated
// switch wins.
void ParseCommandLine(int argc, const char* const* argv);
