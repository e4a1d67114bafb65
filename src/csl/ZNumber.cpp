#include "csl/ZNumber.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ZNumber {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the decimal number at the start of text (sign, digits, fraction, exponent);
// 0 when there is none. whole is set when the number spans the whole text. The numeric test
// wants digits before the point; the decimal conversion, like the C library's, does not.
int32_t numberLength(const char* text, int32_t length, bool& whole, bool leadingDigits = true) {
  int32_t i = 0;
  if (i < length && (text[i] == '+' || text[i] == '-')) ++i;
  int32_t digits = 0;
  while (i < length && isDigit(text[i])) ++i, ++digits;
  bool integerPart = digits > 0;
  if (i < length && text[i] == '.' && (integerPart || !leadingDigits)) {
    ++i;
    while (i < length && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0 || (leadingDigits && !integerPart)) {
    whole = false;
    return 0;
  }
  if (i < length && (text[i] == 'e' || text[i] == 'E')) {
    int32_t j = i + 1;
    if (j < length && (text[j] == '+' || text[j] == '-')) ++j;
    int32_t exponentDigits = 0;
    while (j < length && isDigit(text[j])) ++j, ++exponentDigits;
    if (exponentDigits > 0) i = j;
  }
  whole = i == length;
  return i;
}

// Whole-number fast path: up to 15 plain digits convert exactly without strtod.
bool smallInteger(const char* text, int32_t length, double& value) {
  int32_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (length - i > 15 || length == i) return false;
  int64_t n = 0;
  for (int32_t k = i; k < length; ++k) {
    if (!isDigit(text[k])) return false;
    n = n * 10 + (text[k] - '0');
  }
  value = text[0] == '-' ? -static_cast<double>(n) : static_cast<double>(n);
  return true;
}

// What smallInteger leaves: fractions, exponents and long digit runs.
double convertLong(const char* text, int32_t length) {
  double value;
  bool negative = text[0] == '-';
  int32_t skip = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (std::from_chars(text + skip, text + length, value, std::chars_format::general).ec != std::errc()) {
    // Out of range: strtod's infinity or zero.
    std::string copy(text, static_cast<size_t>(length));
    return strtod(copy.c_str(), nullptr);
  }
  return negative ? -value : value;
}

// The text is a decimal number as numberLength found it; correctly rounded like strtod.
double convert(const char* text, int32_t length) {
  double value;
  if (smallInteger(text, length, value)) return value;
  return convertLong(text, length);
}

// Reads the whole text as a number once and leaves what it found with the text.
ZString::Number classify(const ZString& text) {
  bool whole = false;
  int32_t length = numberLength(text.text(), text.length(), whole);
  double value = 0;
  ZString::Number kind = ZString::Number::none;
  if (whole) {
    kind = smallInteger(text.text(), length, value) ? ZString::Number::integer : ZString::Number::numeric;
    if (kind == ZString::Number::numeric) value = convertLong(text.text(), length);
  }
  text.rememberNumber(kind, value);
  return kind;
}

ZString::Number kindOf(const ZString& text) {
  ZString::Number kind = text.numberKind();
  return kind == ZString::Number::unknown ? classify(text) : kind;
}

}  // namespace

bool isNumeric(const ZString& text) { return kindOf(text) != ZString::Number::none; }

bool classifiedValue(const ZString& text, double& value) {
  if (kindOf(text) == ZString::Number::none) return false;
  value = text.number();
  return true;
}

double decimalValue(const ZString& text) {
  // A whole number reads the same with or without the leading white space and point rules.
  if (kindOf(text) != ZString::Number::none) return text.number();
  const char* start = text.text();
  int32_t length = text.length();
  while (length > 0 && isspace(static_cast<unsigned char>(*start))) ++start, --length;
  bool whole = false;
  int32_t number = numberLength(start, length, whole, false);
  return number > 0 ? convert(start, number) : 0.0;
}

int32_t integerValue(const ZString& text) {
  if (kindOf(text) == ZString::Number::integer) {
    double value = text.number();
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
  }
  const char* at = text.text();
  const char* end = at + text.length();
  while (at < end && isspace(static_cast<unsigned char>(*at))) ++at;
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  int64_t n = 0;
  while (at < end && isDigit(*at)) {
    if (n <= static_cast<int64_t>(INT32_MAX) + 1) n = n * 10 + (*at - '0');
    ++at;
  }
  if (negative) n = -n;
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}


bool isTrue(const ZString& text) {
  double value;
  if (numericValue(text, value)) return value != 0;
  return text.text()[0] != 0;
}

bool isConstantTrue(const ZString& text) {
  double value;
  if (numericValue(text, value)) return value != 0;
  return !text.empty();
}

int compare(const ZString& a, const ZString& b) {
  double x, y;
  if (numericValue(a, x) && numericValue(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
  return ZString::compare(a, b);
}

bool equal(const ZString& a, const ZString& b) {
  double x, y;
  if (numericValue(a, x) && numericValue(b, y)) return x == y;
  return a == b;
}

}  // namespace ZNumber
