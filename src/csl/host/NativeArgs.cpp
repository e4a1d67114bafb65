/*
 * Fetches a native's arguments from the script engine as text and converts them.
 */
#include "csl/host/NativeArgs.h"

#include <cstdlib>

namespace native {

int32_t Count(ZCsl* csl) { return Int(csl, "argCount"); }

int32_t Int(ZCsl* csl, const char* name) {
  const ZString text = csl->get(name);
  // The texts "4294967295" and "-1" both come out as -1.
  return int32_t(uint32_t(uint64_t(strtoll(text.text(), nullptr, 10))));
}

std::string Text(ZCsl* csl, const char* name) {
  const ZString text = csl->get(name);
  return std::string(text.text(), size_t(text.length()));
}

}  // namespace native
