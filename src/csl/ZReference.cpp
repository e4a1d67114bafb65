#include "csl/ZReference.h"

#include <climits>
#include <cstring>

namespace ZReference {

int32_t nameLength(const ZString& text) {
  const void* bracket = memchr(text.text(), '[', static_cast<size_t>(text.length()));
  return bracket ? static_cast<int32_t>(static_cast<const char*>(bracket) - text.text()) : text.length();
}

int64_t readIndex(const ZString& text, int32_t& pos) {
  const char* t = text.text();
  int32_t length = text.length();
  if (pos >= length || t[pos] != '[') return -1;
  int32_t at = pos + 1;
  int64_t value = 0;
  int32_t digits = 0;
  while (at < length && t[at] >= '0' && t[at] <= '9') {
    if (value <= INT32_MAX) value = value * 10 + (t[at] - '0');
    ++at;
    ++digits;
  }
  if (digits == 0 || at >= length || t[at] != ']') return -1;
  pos = at + 1;
  return value;
}

}  // namespace ZReference
