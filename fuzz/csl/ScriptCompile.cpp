// Compiles arbitrary bytes as a script module and runs its main() when it has one, then compiles
// and runs them once more as the body of main(), so that statements run from the first input on.
// The directives that reach files, libraries or the terminal are switched off, and the engine's
// work is bounded in steps, so that no text can run or grow without end. Script errors are the
// expected outcome; anything else (a crash, a leak, a sanitizer report, an exception other than
// ZException) is a fault.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "csl/ZCsl.h"

namespace {

void compileAndRun(const std::string& source) {
  ZCsl csl(ZCsl::noInclude | ZCsl::noLoadScript | ZCsl::noLoadLibrary | ZCsl::noList | ZCsl::noLogFile |
           ZCsl::noMessage);
  // A step is a call, a round of a loop or a few kilobytes of storage: two thousand keep every
  // run short and small.
  csl.limitSteps(2000);
  std::istringstream in(source);
  try {
    csl.compile("fuzz.csl", in);
    csl.call("fuzz", "main", 0);
  } catch (const ZException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2048) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  compileAndRun(text);
  compileAndRun("var main() {\n" + text + "\n}\n");
  return 0;
}
