#include "csl/ZString.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <new>
#include <vector>

#include "csl/ZException.h"
#include "csl/ZFreeList.h"

namespace {

char emptyText[1] = {0};

// Whole numbers below this print as plain digits under "%.15g".
constexpr double kLargestPlain = 1e15;
constexpr double kExactFraction = 1e11;

bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

// Records of short texts are the bulk of what a script makes and drops; their blocks, all of
// one size, are reused. A record whose text grew out of its block is not told apart by its
// capacity any more and goes back to the heap.
constexpr int32_t kPooledCapacity = 16;

}  // namespace

ZString::Record ZString::empty_ = {1, 0, 0, ZString::Number::none, emptyText, 0};

ZString::Record* ZString::makeRecord(int32_t length) {
  if (length == 0) {
    ++empty_.refs;
    return &empty_;
  }
  return freshRecord(length);
}

// A fresh record holds its first text block right behind it, so that making a value costs
// one allocation; a block that grows later is allocated on its own.
ZString::Record* ZString::freshRecord(int32_t length) {
  if (length < 0) ZTHROW("Invalid string index");
  if (length > INT32_MAX - 16) ZTHROW("String too long");
  int32_t capacity = (length + 16) & ~15;
  size_t size = sizeof(Record) + static_cast<size_t>(capacity);
  void* block = capacity == kPooledCapacity ? ZFreeList::take(size) : ::operator new(size);
  Record* rec = new (block) Record{1, length, capacity, Number::unknown, nullptr, 0};
  rec->text = inlineText(rec);
  rec->text[length] = 0;
  return rec;
}

char* ZString::inlineText(Record* rec) { return reinterpret_cast<char*>(rec + 1); }

void ZString::grow(Record* rec, int32_t n) {
  if (n < 0) ZTHROW("Invalid string index");
  if (n < rec->capacity) {
    rec->length = n;
    rec->text[n] = 0;
    return;
  }
  if (n > INT32_MAX - 16) ZTHROW("String too long");
  int32_t capacity = (n + 16) & ~15;
  char* text = new char[static_cast<size_t>(capacity)];
  if (rec->length > 0) memcpy(text, rec->text, static_cast<size_t>(rec->length < n ? rec->length : n));
  text[n] = 0;
  if (rec->capacity != 0 && rec->text != inlineText(rec)) delete[] rec->text;
  rec->text = text;
  rec->capacity = capacity;
  rec->length = n;
}

void ZString::freeRecord(Record* rec) {
  // A record of the smallest capacity still holds its text inline: its block has the pooled size.
  bool pooled = rec->capacity == kPooledCapacity;
  if (rec->capacity != 0 && rec->text != inlineText(rec)) delete[] rec->text;
  rec->~Record();
  if (pooled) {
    ZFreeList::give(rec, sizeof(Record) + kPooledCapacity);
  } else {
    ::operator delete(rec);
  }
}

ZString::Record* ZString::copyOf(const char* bytes, int32_t length) {
  Record* rec = makeRecord(length);
  if (length > 0) memcpy(rec->text, bytes, static_cast<size_t>(length));
  return rec;
}

ZString::Record* ZString::copyOf(const char* text) {
  return copyOf(text, text ? static_cast<int32_t>(strlen(text)) : 0);
}

ZString::ZString(const char* text) : rec_(copyOf(text)) {}

ZString::ZString(const char* text, int32_t length) : rec_(copyOf(text, length)) {}

ZString::ZString(char c) : rec_(copyOf(&c, 1)) {}

ZString::ZString(uint16_t value) : ZString(static_cast<uint32_t>(value)) {}

ZString::ZString(int32_t value) : rec_(nullptr) { setInteger(value); }

ZString::ZString(uint32_t value) : rec_(nullptr) { setInteger(value); }

ZString::ZString(double value) : rec_(nullptr) {
  // As "%.15g" formats it (0.5 stays 0.5, 3.0 becomes 3), without the cost of printf: every
  // arithmetic result of a script passes here. Whole numbers below 10^15 and sixteenths below
  // 10^11 have at most 15 significant digits, so they print exactly, in fixed notation, and
  // read back as this very value: they are written by hand and keep their value. -0 keeps its
  // sign through the general conversion.
  // Inside these ranges the conversions to integers are exact where the value is whole.
  if (value > -kLargestPlain && value < kLargestPlain) {
    int64_t whole = static_cast<int64_t>(value);
    if (static_cast<double>(whole) == value && !(value == 0 && std::signbit(value))) {
      setInteger(whole);
      return;
    }
    int64_t sixteenths = static_cast<int64_t>(value * 16);
    if (value > -kExactFraction && value < kExactFraction && static_cast<double>(whole) != value &&
        static_cast<double>(sixteenths) == value * 16) {
      setSixteenths(sixteenths, value);
      return;
    }
  }
  char text[40];
  std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  rec_ = copyOf(text, static_cast<int32_t>(end.ptr - text));
}

void ZString::setInteger(int64_t value) {
  char text[24];
  std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  rec_ = copyOf(text, static_cast<int32_t>(end.ptr - text));
  rememberNumber(Number::integer, static_cast<double>(value));
}

void ZString::setSixteenths(int64_t sixteenths, double value) {
  // sixteenths / 16 is its whole part and up to four decimals, the trailing zeros left out.
  char text[32];
  char* at = text;
  uint64_t magnitude = sixteenths < 0 ? 0 - static_cast<uint64_t>(sixteenths) : static_cast<uint64_t>(sixteenths);
  if (sixteenths < 0) *at++ = '-';
  at = std::to_chars(at, text + sizeof text, magnitude / 16).ptr;
  *at++ = '.';
  uint32_t tenThousandths = static_cast<uint32_t>(magnitude % 16) * 625;
  for (uint32_t unit = 1000; tenThousandths != 0; unit /= 10) {
    *at++ = static_cast<char>('0' + tenThousandths / unit);
    tenThousandths %= unit;
  }
  rec_ = copyOf(text, static_cast<int32_t>(at - text));
  rememberNumber(Number::numeric, value);
}

ZString& ZString::operator=(const char* text) {
  // The text may point into this very record: copy it out before the record changes.
  ZString copy(text);
  return *this = copy;
}

ZString ZString::newBuffer(int32_t n) { return ZString(makeRecord(n)); }

int32_t ZString::release() {
  if (rec_->refs == 0) ZTHROW("String refcount decrementing below 0");
  return --rec_->refs;
}

void ZString::makePrivate() {
  // The shared empty record always has holders besides this one, so it is never written.
  if (rec_->refs < 2) return;
  Record* copy = freshRecord(rec_->length);
  if (rec_->length > 0) memcpy(copy->text, rec_->text, static_cast<size_t>(rec_->length));
  release();
  rec_ = copy;
}

void ZString::append(const char* bytes, int32_t count) {
  if (count <= 0) return;
  if (static_cast<int64_t>(rec_->length) + count > INT32_MAX - 16) ZTHROW("String too long");
  makePrivate();
  rec_->kind = Number::unknown;
  int32_t old = rec_->length;
  grow(rec_, old + count);
  memmove(rec_->text + old, bytes, static_cast<size_t>(count));
}

char* ZString::buffer() {
  makePrivate();
  rec_->kind = Number::unknown;
  return rec_->text;
}

void ZString::raiseIndex() const { ZTHROW("Invalid string index"); }

char& ZString::operator[](int32_t position) {
  if (position < 1 || position > rec_->length) raiseIndex();
  return buffer()[position - 1];
}

int32_t ZString::indexOf(char c, int32_t start) const {
  if (start > rec_->length) return 0;
  if (start < 1) raiseIndex();
  const void* found = memchr(rec_->text + start - 1, c, static_cast<size_t>(rec_->length - start + 1));
  return found ? static_cast<int32_t>(static_cast<const char*>(found) - rec_->text) + 1 : 0;
}

int32_t ZString::lastIndexOf(char c, int32_t start) const {
  if (rec_->length == 0) return 0;
  if (start > rec_->length) start = rec_->length;
  if (start < 1) raiseIndex();
  for (int32_t i = start; i >= 1; --i) {
    if (rec_->text[i - 1] == c) return i;
  }
  return 0;
}

int32_t ZString::countOf(char c) const {
  int32_t count = 0;
  for (int32_t i = 0; i < rec_->length; ++i) count += rec_->text[i] == c;
  return count;
}

ZString ZString::subString(int32_t start, int32_t count, char pad) const {
  if (start > rec_->length) return ZString();
  if (start < 1) raiseIndex();
  int32_t available = rec_->length - start + 1;
  if (count < 0) count = available;
  if (start == 1 && count == rec_->length) return *this;
  if (count == 0) return ZString();
  ZString result = newBuffer(count);
  char* out = result.buffer();
  int32_t taken = count < available ? count : available;
  memcpy(out, rec_->text + start - 1, static_cast<size_t>(taken));
  memset(out + taken, pad, static_cast<size_t>(count - taken));
  return result;
}

ZString& ZString::padTo(int32_t n, char fill) {
  if (n < rec_->length) {
    *this = subString(1, n < 0 ? 0 : n);
  } else if (n > rec_->length) {
    std::vector<char> fills(static_cast<size_t>(n - rec_->length), fill);
    append(fills.data(), n - rec_->length);
  }
  return *this;
}

ZString& ZString::trimLeading(char c) {
  int32_t skip = 0;
  while (skip < rec_->length && rec_->text[skip] == c) ++skip;
  if (skip > 0) *this = subString(skip + 1);
  return *this;
}

ZString& ZString::trimTrailing(char c) {
  int32_t keep = rec_->length;
  while (keep > 0 && rec_->text[keep - 1] == c) --keep;
  if (keep < rec_->length) *this = keep == 0 ? ZString() : subString(1, keep);
  return *this;
}

ZString& ZString::operator+=(const ZString& other) {
  ZString right(other);  // keeps the bytes alive when other is this very string
  append(right.text(), right.length());
  return *this;
}

ZString& ZString::operator+=(const char* text) {
  if (text && *text) append(ZString(text).text(), static_cast<int32_t>(strlen(text)));
  return *this;
}

ZString& ZString::operator+=(char c) {
  append(&c, 1);
  return *this;
}

ZString& ZString::toLower() {
  if (rec_->length == 0) return *this;
  char* text = buffer();
  for (int32_t i = 0; i < rec_->length; ++i) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    bool latin = (b >= 0xC0 && b <= 0xCF) || (b >= 0xD1 && b <= 0xD4) || b == 0xD6 ||
                 (b >= 0xD8 && b <= 0xDC);
    if ((b >= 'A' && b <= 'Z') || latin) text[i] = static_cast<char>(b + 0x20);
  }
  return *this;
}

ZString ZString::lowerCopy() const {
  ZString copy(*this);
  return copy.toLower();
}

ZString ZString::escape() const {
  ZString out;
  for (int32_t i = 0; i < rec_->length; ++i) {
    unsigned char b = static_cast<unsigned char>(rec_->text[i]);
    switch (b) {
      case 9: out += "\\t"; break;
      case 10: out += "\\n"; break;
      case 12: out += "\\f"; break;
      case 13: out += "\\r"; break;
      case 27: out += "\\e"; break;
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\\': out += "\\\\"; break;
      default: {
        if (b >= 32) {
          out += static_cast<char>(b);
          break;
        }
        bool octalFollows = i + 1 < rec_->length && isOctalDigit(rec_->text[i + 1]);
        char text[8];
        snprintf(text, sizeof text, octalFollows ? "\\%03o" : "\\%o", b);
        out += text;
      }
    }
  }
  return out;
}

ZString ZString::hex(unsigned char byte) {
  char text[4];
  snprintf(text, sizeof text, "%02X", byte);
  return ZString(text);
}

ZString ZString::readUntil(std::istream& in, char delimiter) {
  std::vector<char> work;
  work.reserve(128);
  char c;
  while (in.get(c) && c != delimiter) work.push_back(c);
  return ZString(work.data(), static_cast<int32_t>(work.size()));
}

int ZString::compare(const ZString& a, const ZString& b) {
  int32_t common = a.length() < b.length() ? a.length() : b.length();
  int diff = common > 0 ? memcmp(a.text(), b.text(), static_cast<size_t>(common)) : 0;
  if (diff != 0) return diff;
  return a.length() < b.length() ? -1 : (a.length() > b.length() ? 1 : 0);
}

ZString operator+(const ZString& a, const ZString& b) {
  ZString result(a);
  return result += b;
}

ZString operator+(const ZString& a, const char* b) {
  ZString result(a);
  return result += b;
}

ZString operator+(const char* a, const ZString& b) {
  ZString result(a);
  return result += b;
}

bool operator==(const ZString& a, const ZString& b) {
  return a.length() == b.length() &&
         (a.text() == b.text() || memcmp(a.text(), b.text(), static_cast<size_t>(a.length())) == 0);
}

bool operator!=(const ZString& a, const ZString& b) { return !(a == b); }

bool operator==(const ZString& a, const char* b) { return strcmp(a.text(), b ? b : "") == 0; }

bool operator!=(const ZString& a, const char* b) { return !(a == b); }
