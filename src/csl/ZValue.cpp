/*
 * Handles the cases where a script value is a text, or must become one. writeText turns a kept
 * number into text once and clears isNumber_, so later reads use the text.
 */
#include "csl/ZValue.h"

#include <climits>
#include <cmath>

#include "csl/ZNumber.h"

void ZValue::writeText() const {
  text_ = ZString(number_);
  isNumber_ = false;
}

void ZValue::assignText(double value) { *this = ZString(value); }

bool ZValue::textNumeric(double& value) const { return ZNumber::numericValue(text_, value); }

double ZValue::decimalValue() const { return isNumber_ ? number_ : ZNumber::decimalValue(text_); }

int32_t ZValue::textInteger() const { return ZNumber::integerValue(text_); }

bool ZValue::textIsTrue() const { return ZNumber::isTrue(text_); }

bool ZValue::textIndex(int64_t& value) const {
  const char* text = text_.text();
  int32_t length = text_.length();
  if (length == 0) return false;
  value = 0;
  for (int32_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    // Growth stops once the value passes INT32_MAX, so 64 bits cannot overflow; the remaining
    // characters are still checked.
    if (value <= INT32_MAX) value = value * 10 + (text[i] - '0');
  }
  return true;
}
