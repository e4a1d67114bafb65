#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

#include "csl/ZString.h"
#include "csl/ZInline.h"

// A script value as the interpreter holds it: a text, or a number whose text is written only
// when something asks for it. Only numbers that their text reads back exactly (whole numbers
// below 10^15, sixteenths below 10^11) stay numbers; every other result is written at once,
// so a value always behaves as its text would. The few instructions of copying and of keeping a
// number are made inline in the interpreter's loop (ZCSL_INLINE).
class ZValue {
 public:
  ZValue() = default;
  ZValue(const ZString& text) : text_(text) {}  // NOLINT: every text is a value
  ZValue(const ZValue& other) : text_(other.text_), number_(other.number_), isNumber_(other.isNumber_) {}
  ZValue(ZValue&& other) noexcept : number_(other.number_), isNumber_(other.isNumber_) { text_.swap(other.text_); }

  ZCSL_INLINE ZValue& operator=(const ZValue& other) {
    if (other.isNumber_) {
      setNumber(other.number_);
    } else {
      text_ = other.text_;
      isNumber_ = false;
    }
    return *this;
  }
  ZCSL_INLINE ZValue& operator=(ZValue&& other) noexcept {
    text_.swap(other.text_);
    number_ = other.number_;
    isNumber_ = other.isNumber_;
    return *this;
  }

  // An arithmetic result: a number when its text reads back as this very value, else its text.
  static ZValue fromNumber(double value) {
    ZValue made;
    made.assignNumber(value);
    return made;
  }
  ZCSL_INLINE void assignNumber(double value) {
    if (keepsValue(value)) {
      setNumber(value);
    } else {
      assignText(value);
    }
  }
  // The sum or difference of two numbers that keep their values: a multiple of a sixteenth,
  // computed exactly while it stays below 10^11 (rounding cannot bring a larger sum below it),
  // and so kept without the tests of assignNumber.
  ZCSL_INLINE void assignSum(double value) {
    if (std::fabs(value) < 1e11) {
      setNumber(value);
    } else {
      assignNumber(value);
    }
  }
  // A whole number of 32 bits, which always keeps its value.
  ZCSL_INLINE void assignInteger(int32_t value) { setNumber(value); }

  bool isNumber() const { return isNumber_; }
  // Back to the empty text; a number holds nothing, so it needs nothing.
  void clear() {
    if (!isNumber_) text_ = ZString();
  }
  // The value of a number.
  double number() const { return number_; }
  // The text, written now when the value is still a number.
  const ZString& text() const {
    if (isNumber_) writeText();
    return text_;
  }
  // The text to change in place: a number is written first.
  ZString& modifiableText() {
    if (isNumber_) writeText();
    return text_;
  }

  // Whether the text is numeric, and then its value.
  ZCSL_INLINE bool numeric(double& value) const {
    if (!isNumber_) return textNumeric(value);
    value = number_;
    return true;
  }
  // The text's decimal value as the C library reads it (0 when it has none).
  double decimalValue() const;
  // The text's integer value as the C library reads it, clamped to 32 bits.
  int32_t integerValue() const { return isNumber_ ? integerOf(number_) : textInteger(); }
  // The integer value of a number's text: the digits before its point.
  static int32_t integerOf(double number) {
    if (number >= 2147483647.0) return INT32_MAX;
    if (number <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(number);
  }
  // The truth of a condition at run time.
  bool isTrue() const { return isNumber_ ? number_ != 0 : textIsTrue(); }
  // True when the text is one or more digits and nothing else: the form an array index takes.
  // The index is then its value, capped at INT32_MAX.
  ZCSL_INLINE bool index(int64_t& value) const {
    if (!isNumber_) return textIndex(value);
    // A kept number that is whole and not negative is written as plain digits; -0 is not.
    if (!(number_ >= 0) || std::signbit(number_) || static_cast<double>(static_cast<int64_t>(number_)) != number_) {
      return false;
    }
    value = static_cast<int64_t>(number_);
    return true;
  }

 private:
  ZCSL_INLINE static bool keepsValue(double value) {
    // The ranges in which ZString(double) writes a text that reads back as the value itself.
    double size = std::fabs(value);
    if (!(size < 1e15)) return false;
    if (static_cast<double>(static_cast<int64_t>(value)) == value) return true;
    double sixteenths = value * 16;
    return size < 1e11 && static_cast<double>(static_cast<int64_t>(sixteenths)) == sixteenths;
  }
  ZCSL_INLINE void setNumber(double value) {
    number_ = value;
    if (!isNumber_) {
      text_ = ZString();
      isNumber_ = true;
    }
  }
  void writeText() const;
  void assignText(double value);
  bool textIsTrue() const;
  bool textNumeric(double& value) const;
  bool textIndex(int64_t& value) const;
  int32_t textInteger() const;

  // A number holds the empty text until it is written.
  mutable ZString text_;
  mutable double number_ = 0;
  mutable bool isNumber_ = false;
};
