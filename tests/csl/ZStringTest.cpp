/*
 * Checks the shared, copy-on-write string and the numeric reading of its text. Numbers become text
 * and are read back, so the cases cover both directions, and also that an edit to the text
 * discards the number remembered with it. Sharing is checked by comparing text addresses, and
 * index errors through the message of the raised exception. Positions count from one, which leaves
 * zero free to mean "not found".
 */
#include "csl/ZString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "ScriptHarness.h"
#include "csl/ZException.h"
#include "csl/ZNumber.h"

namespace {

using csltest::raised;
using csltest::text;

TEST(ZString, NumbersAsText) {
  EXPECT_EQ(text(ZString(3.0)), "3");
  EXPECT_EQ(text(ZString(-0.25)), "-0.25");
  EXPECT_EQ(text(ZString(1.0 / 3.0)), "0.333333333333333");
  EXPECT_EQ(text(ZString(static_cast<uint16_t>(65535))), "65535");
  EXPECT_EQ(text(ZString(static_cast<int32_t>(-2147483647 - 1))), "-2147483648");
  EXPECT_EQ(text(ZString(static_cast<uint32_t>(4294967295u))), "4294967295");
  EXPECT_EQ(text(ZString(1e20)), "1e+20");
  // A single null character makes a string of length one, not an empty one.
  EXPECT_EQ(ZString('\0').length(), 1);
}

// Results of arithmetic are written without printf; the text must be printf's to the byte.
TEST(ZString, NumbersReadAsPrintfWritesThem) {
  // The list gathers values around the limits of fifteen digits: 999999999999999 is still written
  // in full, while 1e15 switches to the exponent form "1e+15".
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 0.0625, -0.0625, 0.9375, 1e-5, 123.4375,
                                99999999999.9375, -99999999999.5, 1e11 + 0.5, 1e11 - 0.0625, 999999999999999.0,
                                -999999999999999.0, 1e15, -1e15, 1e15 + 2, 4503599627370495.5, 0.1, 0.3,
                                2.0 / 3.0, 1e300, -1e-300, 5e-324, 1.0 / 0.0, -1.0 / 0.0};
  // Runs from -2500 to 2500 in sixteenths; where i is divisible by three, 0.001 is added so that
  // the value is no longer an exact sixteenth.
  for (int i = -40000; i <= 40000; ++i) values.push_back(i / 16.0 + 0.001 * (i % 3 == 0));
  for (double scale = 1; scale < 1e16; scale *= 7.3) {
    values.push_back(scale + 0.5);
    values.push_back(-scale - 0.25);
    values.push_back(std::floor(scale));
  }
  for (double value : values) {
    char expected[64];
    snprintf(expected, sizeof expected, "%.15g", value);
    ZString made(value);
    EXPECT_EQ(text(made), expected) << value;
    double back = 0;
    if (ZNumber::numericValue(made, back)) {
      // The number must match what the text says, not the double it came from: 1.0 / 3.0 has to
      // read back as 0.333333333333333.
      EXPECT_EQ(back, ZNumber::decimalValue(ZString(expected))) << value;
    }
  }
}

// What a value remembers of itself as a number goes as soon as its text changes.
TEST(ZString, ANumberIsForgottenWhenItsTextChanges) {
  ZString n(12.5);
  ZString shared = n;
  // The text becomes "12.5e1", which is 125, while the copy that shared the old text must still
  // read 12.5.
  n += "e1";
  double value = 0;
  ASSERT_TRUE(ZNumber::numericValue(n, value));
  EXPECT_EQ(value, 125);
  EXPECT_TRUE(ZNumber::numericValue(shared, value));
  EXPECT_EQ(value, 12.5);
  n += "x";
  EXPECT_FALSE(ZNumber::isNumeric(n));
  ZString i(static_cast<int32_t>(42));
  EXPECT_EQ(ZNumber::integerValue(i), 42);
  // Writes through the index must drop the remembered number too: "42" becomes "92", then "9.",
  // which still counts as numeric, and padding to four characters makes "9.55".
  i[1] = '9';
  EXPECT_EQ(ZNumber::integerValue(i), 92);
  i[2] = '.';
  EXPECT_EQ(ZNumber::decimalValue(i), 9);
  EXPECT_TRUE(ZNumber::isNumeric(i));
  i.padTo(4, '5');
  EXPECT_EQ(ZNumber::decimalValue(i), 9.55);
  // Values beyond the 32-bit range stop at its limit, and fractions are cut toward zero.
  EXPECT_EQ(ZNumber::integerValue(ZString(3.0e9)), 2147483647);
  EXPECT_EQ(ZNumber::integerValue(ZString(-2.5)), -2);
}

TEST(ZString, CopiesShareUntilOneChanges) {
  ZString a("abc");
  ZString b = a;
  EXPECT_EQ(a.text(), b.text());
  b += "d";
  EXPECT_NE(a.text(), b.text());
  EXPECT_EQ(text(a), "abc");
  EXPECT_EQ(text(b), "abcd");
  ZString c = a;
  c[1] = 'x';
  EXPECT_EQ(text(a), "abc");
  ZString d = a;
  // Handing out a writable buffer has to separate d from a first, or the write would show in both.
  d.buffer()[0] = 'y';
  EXPECT_EQ(text(a), "abc");
  ZString e = a;
  e.padTo(5, '-');
  ZString f = a;
  f.trimLeading('a');
  EXPECT_EQ(text(a), "abc");
  EXPECT_EQ(text(e), "abc--");
  EXPECT_EQ(text(f), "bc");
}

TEST(ZString, AppendingItselfAndAssigningFromItself) {
  ZString s("ab");
  s += s;
  EXPECT_EQ(text(s), "abab");
  // The source points into the string's own text, so the new contents must be taken before the old
  // buffer is given up or overwritten.
  s = s.text() + 1;
  EXPECT_EQ(text(s), "bab");
  ZString grow;
  for (int i = 0; i < 100; ++i) grow += 'x';
  EXPECT_EQ(grow.length(), 100);
}

TEST(ZString, PositionsCountFromOne) {
  ZString s("abcb");
  EXPECT_EQ(s.indexOf('b', 1), 2);
  // A start beyond the end is accepted and the backward search begins at the last character. For
  // indexOf a start beyond the end finds nothing, but a start of zero raises.
  EXPECT_EQ(s.lastIndexOf('b', 99), 4);
  EXPECT_EQ(s.indexOf('z', 1), 0);
  EXPECT_EQ(s.indexOf('b', 5), 0);
  EXPECT_EQ(s.countOf('b'), 2);
  EXPECT_EQ(raised([&] { s.indexOf('b', 0); }), "Invalid string index");
  EXPECT_EQ(raised([&] { s[0]; }), "Invalid string index");
  EXPECT_EQ(raised([&] { s[5]; }), "Invalid string index");
  EXPECT_EQ(ZString().lastIndexOf('a', 3), 0);
}

TEST(ZString, SubStringsPaddingAndTrimming) {
  ZString abc("abc");
  // Two characters remain from position 2, so three pads fill the length of five. A start just
  // past the end gives an empty string with no padding.
  EXPECT_EQ(text(abc.subString(2, 5, '*')), "bc***");
  EXPECT_EQ(text(abc.subString(4, 1, ' ')), "");
  EXPECT_EQ(text(abc.subString(2)), "bc");
  // Taking the whole string shares its text instead of copying it.
  EXPECT_EQ(abc.subString(1, 3).text(), abc.text());
  EXPECT_EQ(raised([&] { abc.subString(0, 1, ' '); }), "Invalid string index");
  EXPECT_EQ(text(ZString("xxabxx").trimLeading('x')), "abxx");
  EXPECT_EQ(text(ZString("xxabxx").trimTrailing('x')), "xxab");
  EXPECT_EQ(text(ZString("xxx").trimLeading('x')), "");
  EXPECT_EQ(text(ZString("ab").padTo(4, '-')), "ab--");
  // A length shorter than the string cuts it.
  EXPECT_EQ(text(ZString("abcd").padTo(2, '-')), "ab");
}

TEST(ZString, Comparisons) {
  ZString withNul("a\0b", 3);
  EXPECT_FALSE(withNul == ZString("a"));
  // Against a C string the comparison ends at the null, whereas two string objects are compared
  // over their full lengths.
  EXPECT_TRUE(withNul == "a");
  EXPECT_LT(ZString("ab"), ZString("abc"));
  EXPECT_LT(ZString("abc"), ZString("abd"));
  // Bytes must be ordered as unsigned: as a signed char, 0xE4 would be negative and sort before
  // 'z'.
  EXPECT_GT(ZString("\xE4"), ZString("z"));
}

TEST(ZString, LowerCaseAndEscapes) {
  // Lowering is not limited to ASCII: 0xC0 and 0xC9 gain 0x20. The bytes 0xD5, 0xD7 and 0xDE stay
  // as they are.
  EXPECT_EQ(text(ZString("\xC0\xC9\xD5").toLower()), "\xE0\xE9\xD5");
  EXPECT_EQ(text(ZString("AbC\xDE\xD7").toLower()), "abc\xDE\xD7");
  ZString upper("MAIN");
  EXPECT_EQ(text(upper.lowerCopy()), "main");
  EXPECT_EQ(text(upper), "MAIN");
  // A digit follows the control character, so all three octal digits are written; with "\\17" the
  // 7 would be read as part of the escape. Before an x the short form is enough. The literal is
  // split because "\x017" would be one character.
  EXPECT_EQ(text(ZString("\x01" "7").escape()), "\\0017");
  EXPECT_EQ(text(ZString("\x01x").escape()), "\\1x");
  EXPECT_EQ(text(ZString("\t\n\f\r\x1b\"'\\\xFF").escape()), "\\t\\n\\f\\r\\e\\\"\\'\\\\\xFF");
  EXPECT_EQ(text(ZString::hex(0x3F)), "3F");
}

TEST(ZString, ReadsLinesUntilTheDelimiter) {
  // The last line has no delimiter and ends with the stream; a further read gives an empty string.
  std::istringstream in(std::string(300, 'a') + "\nsecond");
  EXPECT_EQ(ZString::readUntil(in, '\n').length(), 300);
  EXPECT_EQ(text(ZString::readUntil(in, '\n')), "second");
  EXPECT_EQ(text(ZString::readUntil(in, '\n')), "");
}

TEST(ZString, ReleaseBelowZeroRaises) {
  ZString s("x");
  // The first call gives up the sole reference, so the second has none left to take away.
  EXPECT_EQ(s.release(), 0);
  EXPECT_EQ(raised([&] { s.release(); }), "String refcount decrementing below 0");
}

// A text with the results expected from the three readings. They are listed apart because a text
// that fails the numeric test can still convert through its leading part, as "2x" does to 2.
struct NumberCase {
  const char* text;
  bool numeric;
  double decimal;
  int32_t integer;
};

TEST(ZNumber, NumericTestAndConversions) {
  // Integer reading stops at the exponent, so "1e3" is 1000 as a decimal but 1 as an integer.
  // Blanks on either side, a missing leading digit or an unfinished exponent fail the numeric
  // test, yet " 5" still converts to 5. Integers out of range stop at the nearest limit.
  const NumberCase cases[] = {
      {"5", true, 5, 5},         {"+7", true, 7, 7},        {"-2.5", true, -2.5, -2},
      {"5.", true, 5, 5},        {"1e3", true, 1000, 1},    {"1.5E-1", true, 0.15, 1},
      {".5", false, 0.5, 0},     {" 5", false, 5, 5},       {"5 ", false, 5, 5},
      {"", false, 0, 0},         {"0x10", false, 0, 0},     {"2x", false, 2, 2},
      {"abc", false, 0, 0},      {"1e", false, 1, 1},       {"2.9", true, 2.9, 2},
      {"3000000000", true, 3e9, 2147483647}, {"-3000000000", true, -3e9, -2147483647 - 1},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(ZNumber::isNumeric(c.text), c.numeric) << c.text;
    EXPECT_DOUBLE_EQ(ZNumber::decimalValue(c.text), c.decimal) << c.text;
    EXPECT_EQ(ZNumber::integerValue(c.text), c.integer) << c.text;
  }
}

TEST(ZNumber, TruthAndOrdering) {
  EXPECT_FALSE(ZNumber::isTrue("0.0"));
  EXPECT_TRUE(ZNumber::isTrue("abc"));
  EXPECT_FALSE(ZNumber::isTrue(""));
  EXPECT_FALSE(ZNumber::isTrue(ZString("\0x", 2)));
  // The two truth tests disagree on a string that starts with a null byte, so one cannot stand in
  // for the other.
  EXPECT_TRUE(ZNumber::isConstantTrue(ZString("\0x", 2)));
  // Both texts are numeric, so 9 comes before 10. "9x" is not, so the texts are compared and '9'
  // sorts after '1'.
  EXPECT_LT(ZNumber::compare("9", "10"), 0);
  EXPECT_GT(ZNumber::compare("9x", "10"), 0);
  // The true quotient, 2147483648, does not fit in 32 bits, and the plain C++ division would be
  // undefined.
  EXPECT_EQ(ZNumber::quotient(-2147483647 - 1, -1), -2147483647 - 1);
  EXPECT_EQ(ZNumber::remainder(-2147483647 - 1, -1), 0);
}

}  // namespace
