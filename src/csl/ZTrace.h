#pragma once

#include "csl/ZString.h"

// A trace of the errors the engine raises, switched on and aimed by the ZTRACE environment
// variable: "stderr", "stdout" or a file name, optionally followed by "," and flags (bit 0 shows
// the source file, bit 1 the line; 3 without a comma). Records are indented by the depth of
// open scopes.
class ZTrace {
 public:
  ZTrace(const ZString& file, int32_t line, const ZString& name);
  ~ZTrace();
  ZTrace(const ZTrace&) = delete;
  ZTrace& operator=(const ZTrace&) = delete;

 private:
  ZString file_;
  int32_t line_;
  ZString name_;
};

void traceLine(const ZString& file, int32_t line, const ZString& text);
void traceWrite(const ZString& file, int32_t line, const ZString& text);
