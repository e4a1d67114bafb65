/*
 * Walks the arguments once, storing into pCommandLine and SERVER, and gives the log its
 * destination after the last one.
 */
#include "CommandLine.h"

#include <cstring>

#include "Config.h"
#include "Logger.h"

void ParseCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    // A value switch in last place matches no branch and is ignored, so argv is not read past its
    // end.
    const bool hasValue = i + 1 < argc;
    if (strcmp(argument, "-log") == 0) {
      pCommandLine.logToFile = true;
    } else if (strcmp(argument, "-gui") == 0 && hasValue) {
      pCommandLine.formTest = true;
      pCommandLine.formFile = argv[++i];
    } else if (strcmp(argument, "-run") == 0 && hasValue) {
      pCommandLine.startFunction = argv[++i];
    } else if (strcmp(argument, "-server") == 0 && hasValue) {
      SERVER = argv[++i];
    }
  }
  pLog.SetLogToFile(pCommandLine.logToFile);
}
