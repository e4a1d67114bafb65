// cslrun FILE [FUNCTION [ARG...]]: loads the script, calls FUNCTION (main when none is given)
// with the text arguments and prints its result as the last line of standard output. Scripts
// print with out(const text). An engine error goes to standard error with exit status 1.
#include <cstdio>
#include <vector>

#include "csl/ZCsl.h"

namespace {

void writeLine(FILE* to, const ZString& text) {
  fwrite(text.text(), 1, static_cast<size_t>(text.length()), to);
  fputc('\n', to);
}

ZString out(ZCsl* csl) {
  writeLine(stdout, csl->get("text"));
  return ZString();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: cslrun FILE [FUNCTION [ARG...]]\n");
    return 2;
  }
  const char* function = argc > 2 ? argv[2] : "main";
  std::vector<const char*> args(argv + (argc > 2 ? 3 : argc), argv + argc);
  try {
    ZCsl csl(0);
    csl.addFunc("cslrun", "out(const text)", out);
    csl.loadScript(argv[1]);
    ZString result = csl.call("cslrun", function, static_cast<int32_t>(args.size()), args.data());
    writeLine(stdout, result);
  } catch (const ZException& e) {
    fflush(stdout);
    for (int32_t i = 0; i < e.count(); ++i) writeLine(stderr, e[i]);
    return 1;
  }
  return 0;
}
