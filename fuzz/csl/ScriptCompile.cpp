// Compiles arbitrary bytes as a script module. The directives that reach files, libraries or
// the terminal are switched off; compile errors are the expected outcome, anything else (a
// crash, a leak, a sanitizer report, an exception other than ZException) is a fault.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "csl/ZCsl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZCsl csl(ZCsl::noInclude | ZCsl::noLoadScript | ZCsl::noLoadLibrary | ZCsl::noList | ZCsl::noLogFile |
           ZCsl::noMessage);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    csl.compile("fuzz.csl", in);
  } catch (const ZException&) {
  }
  return 0;
}
