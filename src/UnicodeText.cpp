#include "UnicodeText.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// glibc knows neither "UCS-2-INTERNAL" nor an empty name, and its plain "UCS-2" is host order.
std::string IconvName(const char* name) {
  if (!name || !*name) return nl_langinfo(CODESET);
  if (strcmp(name, "UCS-2") == 0) return "UCS-2BE";
  if (strcmp(name, "UCS-2-INTERNAL") == 0) {
    return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? "UCS-2LE" : "UCS-2BE";
  }
  return name;
}

const char* UnicodeName(bool internal) { return internal ? "UCS-2-INTERNAL" : "UCS-2"; }

enum class Outcome { Done, Full, Failed };

// Converts inBytes bytes into at most outCapacity bytes; written receives what was produced.
// iconv stops on a character boundary when the output is full, so a Full result is a clean cut.
Outcome Convert(const char* from, const char* to, const void* in, size_t inBytes, void* out, size_t outCapacity,
                size_t& written) {
  written = 0;
  iconv_t cd = iconv_open(IconvName(to).c_str(), IconvName(from).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return Outcome::Failed;
  char* inPtr = const_cast<char*>(static_cast<const char*>(in));
  char* outPtr = static_cast<char*>(out);
  size_t outLeft = outCapacity;
  size_t result = iconv(cd, &inPtr, &inBytes, &outPtr, &outLeft);
  int error = errno;
  iconv_close(cd);
  written = outCapacity - outLeft;
  if (result != static_cast<size_t>(-1)) return Outcome::Done;
  return error == E2BIG ? Outcome::Full : Outcome::Failed;
}

}  // namespace

void cUnicodeText::SetLocal(const char* text, int length, bool internal, const char* charset) {
  memset(local_, 0, sizeof(local_));
  memset(unicode_, 0, sizeof(unicode_));
  size_t limit = length > 0 && length < kMaxCharacters ? static_cast<size_t>(length) : kMaxCharacters;
  size_t copied = text ? strnlen(text, limit) : 0;
  if (copied) memcpy(local_, text, copied);
  length_ = 0;
  localBytes_ = static_cast<int>(copied) + 1;
  LocalToUnicode(charset ? charset : "ASCII", internal);
}

void cUnicodeText::SetUnicode(const void* units, int count) {
  const uint8_t* source = static_cast<const uint8_t*>(units);
  int limit = count < kMaxCharacters ? count : kMaxCharacters;
  int copied = 0;
  for (; source && copied < limit; ++copied) {
    uint16_t unit;
    memcpy(&unit, source + copied * 2, sizeof(unit));
    if (unit == 0) break;
    unicode_[copied] = unit;
  }
  unicode_[copied] = 0;
  length_ = 0;
  unicodeBytes_ = copied * 2 + 2;
}

bool cUnicodeText::LocalToUnicode(const char* charset, bool internal) {
  size_t written;
  // The local text ends in its terminator and never needs more units than it has bytes, so a
  // whole conversion fits and ends in a zero unit; after a failure we terminate what was made.
  Outcome outcome = Convert(charset, UnicodeName(internal), local_, static_cast<size_t>(localBytes_), unicode_,
                            sizeof(unicode_), written);
  if (outcome != Outcome::Done) {
    size_t units = written / 2;
    unicode_[units < kMaxCharacters ? units : kMaxCharacters] = 0;
    length_ = 0;
    return false;
  }
  length_ = static_cast<int>(written / 2) - 1;
  unicodeBytes_ = static_cast<int>(written);
  return true;
}

bool cUnicodeText::UnicodeToLocal(const char* charset, bool internal) {
  size_t written;
  Outcome outcome = Convert(UnicodeName(internal), charset, unicode_, static_cast<size_t>(unicodeBytes_), local_,
                            kMaxCharacters, written);
  local_[written] = 0;
  if (outcome == Outcome::Failed) {
    length_ = 0;
    return false;
  }
  // A Full outcome lacks only the terminating unit: it was cut at the last character that fits.
  size_t bytes = outcome == Outcome::Full ? written + 1 : written;
  length_ = static_cast<int>(bytes) - 1;
  localBytes_ = static_cast<int>(bytes);
  return true;
}
