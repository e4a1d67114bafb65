#pragma once

#include "csl/ZStrlist.h"

// The engine's one error: message lines plus the engine source file and line that raised it.
class ZException : public ZStringlist {
 public:
  ZException() = default;
  explicit ZException(const ZString& message) : ZStringlist(message) {}

  const ZString& sourceFile() const { return sourceFile_; }
  int32_t line() const { return line_; }
  void setSource(const ZString& file, int32_t line) {
    sourceFile_ = file;
    line_ = line;
  }

  // Writes the exception to the trace, when tracing is on.
  void trace() const;

  // The raising convention of the engine: the message, where it was raised, a trace record,
  // then the exception thrown by value.
  [[noreturn]] static void raise(const ZString& message, const char* file, int32_t line);

 private:
  ZString sourceFile_;
  int32_t line_ = 0;
};

#define ZTHROW(message) ZException::raise((message), __FILE__, __LINE__)
