#pragma once

#include <string>

// The program's one log. Lines go to standard error, or are appended to debug.txt when the
// program was started with -log. The file is opened and closed for every line so that it is
// complete at every moment, also after a crash. The log keeps its own choice: it writes while
// the other process-lifetime objects are destroyed, the command line's among the first.
class Logger {
 public:
  static constexpr size_t kLineLimit = 2047;

  // Formats printf-style; a text longer than kLineLimit characters is cut there.
  void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Writes a ready text unchanged: use it for anything that may contain '%'.
  void WriteString(const std::string& text);

  void SetLogToFile(bool toFile) { toFile_ = toFile; }
  bool LogsToFile() const { return toFile_; }

 private:
  void WriteLine(const char* text);

  bool toFile_ = false;
};

extern Logger pLog;
