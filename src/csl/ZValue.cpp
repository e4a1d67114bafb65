#include "csl/ZValue.h"

#include <climits>
#include <cmath>

#include "csl/ZNumber.h"

void ZValue::writeText() const {
  text_ = ZString(number_);
  isNumber_ = false;
}

bool ZValue::numeric(double& value) const {
  if (isNumber_) {
    value = number_;
    return true;
  }
  return ZNumber::numericValue(text_, value);
}

double ZValue::decimalValue() const { return isNumber_ ? number_ : ZNumber::decimalValue(text_); }

int32_t ZValue::integerValue() const {
  if (!isNumber_) return ZNumber::integerValue(text_);
  // The digits before the point, as the conversion of the text would read them.
  double whole = std::trunc(number_);
  if (whole > INT32_MAX) return INT32_MAX;
  if (whole < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(whole);
}

bool ZValue::textIsTrue() const { return ZNumber::isTrue(text_); }

bool ZValue::index(int64_t& value) const {
  if (isNumber_) {
    // A kept number that is whole and not negative is written as plain digits; -0 is not.
    if (number_ < 0 || std::signbit(number_) || std::trunc(number_) != number_) return false;
    value = static_cast<int64_t>(number_);
    return true;
  }
  const char* text = text_.text();
  int32_t length = text_.length();
  if (length == 0) return false;
  value = 0;
  for (int32_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    if (value <= INT32_MAX) value = value * 10 + (text[i] - '0');
  }
  return true;
}
