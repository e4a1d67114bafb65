/*
 * Splits reference texts into a name and its indexes, one bracket group per call, with the
 * caller's position carried between calls.
 */
#include "csl/ZReference.h"

#include <climits>

namespace ZReference {

int32_t nameLength(const ZString& text) {
  // Names are short: a plain loop beats a call to memchr.
  const char* t = text.text();
  int32_t length = text.length();
  int32_t i = 0;
  while (i < length && t[i] != '[') ++i;
  return i;
}

int64_t readIndex(const ZString& text, int32_t& pos) {
  const char* t = text.text();
  int32_t length = text.length();
  if (pos >= length || t[pos] != '[') return -1;
  int32_t at = pos + 1;
  int64_t value = 0;
  int32_t digits = 0;
  while (at < length && t[at] >= '0' && t[at] <= '9') {
    // Digits past the int32_t range are consumed but stop adding up, so the int64_t cannot
    // overflow.
    if (value <= INT32_MAX) value = value * 10 + (t[at] - '0');
    ++at;
    ++digits;
  }
  // A failed read leaves pos untouched.
  if (digits == 0 || at >= length || t[at] != ']') return -1;
  pos = at + 1;
  return value;
}

}  // namespace ZReference
