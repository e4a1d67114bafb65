// The token streams of small sources.
#include <gtest/gtest.h>

#include <sstream>

#include "ScriptHarness.h"
#include "csl/ZCslInput.h"
#include "csl/ZToken.h"

namespace {

// Writes each token as a short text: punctuation as written, keywords as kw:word,
// identifiers as id:name, numbers as n:value, strings as s:text.
std::string tokens(const std::string& source) {
  // The engine is declared before the file that points to it, so it is destroyed after the file.
  ZCsl csl(0);
  std::istringstream in(source);
  ZCsl::InputFile file(&csl, "lex", in, nullptr);
  std::string out;
  try {
    // This stands inside the try, so an exception raised here becomes part of the text as well.
    file.begin();
    // Tokens written before an exception stay in the result, which shows how far the lexer got: "x
    // ?" gives id:x and then the error.
    for (int32_t kind = file.getSymbol(); kind != ZToken::endOfInput; kind = file.getSymbol()) {
      if (!out.empty()) out += ' ';
      switch (kind) {
        case ZToken::identifier: out += "id:" + csltest::text(file.tokenText_); break;
        case ZToken::string: out += "s:" + csltest::text(file.tokenText_); break;
        // The text is made from the value, not from the spelling in the source, so 0x1F gives
        // n:31.
        case ZToken::number: out += "n:" + csltest::text(ZString(file.tokenValue_)); break;
        default: out += "#" + std::to_string(kind);
      }
    }
  } catch (const ZException& e) {
    out += (out.empty() ? "" : " ") + std::string("error: ") + csltest::lines(e);
  }
  return out;
}

// Builds the same form as the default branch of tokens(), so expectations can name a constant
// instead of its number.
std::string kind(int32_t k) { return "#" + std::to_string(k); }

TEST(Lexer, Numbers) {
  // Octal stops at a digit 8, so 08 gives 0 and 8. An exponent needs a point before it, so 1e2
  // gives 1 and the identifier e2. The e of 2.5e is dropped without digits, and 0x alone is 0.
  EXPECT_EQ(tokens("0x1F 017 08 1.5e2 1e2 3. 2.5e 0x 0.5 2.5e-1"),
            "n:31 n:15 n:0 n:8 n:150 n:1 id:e2 n:3 n:2.5 n:0 n:0.5 n:0.25");
  // 010 is read as octal 8 and ends before the point, which starts no token of its own.
  EXPECT_EQ(tokens("010.5"), "n:8 error: invalid character  (hex 2E)");
}

TEST(Lexer, Strings) {
  // \x41 and \101 are both A, and \q is plain q. \x4g takes one hex digit, and \777 is 511, of
  // which the low byte FF stays.
  EXPECT_EQ(tokens("\"a\\x41\\101\\q\" 'it\"s' \"\\x4g\\777\""), "s:aAAq s:it\"s s:\x04g\xFF");
  EXPECT_EQ(tokens("\"a\tb\""), "s:a b");
  // The NUL is appended as a character because a C++ literal would end the expected text before
  // it.
  EXPECT_EQ(tokens("\"\\0\""), std::string("s:") + '\0');
  EXPECT_EQ(tokens("\"ab\ncd\""), "error: newline in string constant ");
  EXPECT_EQ(tokens("\"ab\\"), "error: unexpected end of file ");
  EXPECT_EQ(tokens("'ab"), "error: unexpected end of file ");
}

TEST(Lexer, IdentifiersAndKeywords) {
  // Keywords are matched by case, so While is an identifier.
  EXPECT_EQ(tokens("for $x _y9 While while"),
            kind(ZToken::kwFor) + " id:$x id:_y9 id:While " + kind(ZToken::kwWhile));
  EXPECT_EQ(tokens("break case catch const continue default do else exists extern if resize return "
                   "sizeof static switch throw trace try var"),
            kind(ZToken::kwBreak) + " " + kind(ZToken::kwCase) + " " + kind(ZToken::kwCatch) + " " +
                kind(ZToken::kwConst) + " " + kind(ZToken::kwContinue) + " " + kind(ZToken::kwDefault) + " " +
                kind(ZToken::kwDo) + " " + kind(ZToken::kwElse) + " " + kind(ZToken::kwExists) + " " +
                kind(ZToken::kwExtern) + " " + kind(ZToken::kwIf) + " " + kind(ZToken::kwResize) + " " +
                kind(ZToken::kwReturn) + " " + kind(ZToken::kwSizeof) + " " + kind(ZToken::kwStatic) + " " +
                kind(ZToken::kwSwitch) + " " + kind(ZToken::kwThrow) + " " + kind(ZToken::kwTrace) + " " +
                kind(ZToken::kwTry) + " " + kind(ZToken::kwVar));
}

TEST(Lexer, PunctuationLongestFirst) {
  using namespace ZToken;
  // A backslash outside a string is integer division, and the blank in the next line splits the
  // longer operator.
  EXPECT_EQ(tokens("a\\=b"), "id:a " + kind(divideIntAssign) + " id:b");
  EXPECT_EQ(tokens("a\\ =b"), "id:a " + kind(divideInt) + " " + kind(assign) + " id:b");
  EXPECT_EQ(tokens("!= ! && & || |= | ++ += + -- -= - == = <= < >= > %= % *= * /= /"),
            kind(notEqual) + " " + kind(notOp) + " " + kind(logicalAnd) + " " + kind(ampersand) + " " +
                kind(logicalOr) + " " + kind(catAssign) + " " + kind(bar) + " " + kind(increment) + " " +
                kind(plusAssign) + " " + kind(plus) + " " + kind(decrement) + " " + kind(minusAssign) + " " +
                kind(minus) + " " + kind(equal) + " " + kind(assign) + " " + kind(lessEqual) + " " +
                kind(less) + " " + kind(greaterEqual) + " " + kind(greater) + " " + kind(modAssign) + " " +
                kind(modulo) + " " + kind(timesAssign) + " " + kind(times) + " " + kind(divideAssign) + " " +
                kind(divide));
}

TEST(Lexer, CommentsAndLineEnds) {
  EXPECT_EQ(tokens("a // rest\r\nb /* x\n y */ c"), "id:a id:b id:c");
  EXPECT_EQ(tokens("a /* open"), "id:a error: unexpected end of file ");
  // The byte 1A ends the input, so b is not reported.
  EXPECT_EQ(tokens("a\x1a b"), "id:a");
}

TEST(Lexer, InvalidCharacters) {
  for (const char* bad : {".", "?", "^", "~", "@", "`", "\x7f", "\xe4"}) {
    char expected[64];
    // Without the cast a signed char such as \xe4 would be widened to a negative int and print as
    // FFFFFFE4.
    snprintf(expected, sizeof expected, "id:x error: invalid character  (hex %02X)", static_cast<unsigned char>(bad[0]));
    EXPECT_EQ(tokens(std::string("x ") + bad), expected) << bad;
  }
  // The reader is one character ahead, so a control byte stops the token before it.
  EXPECT_EQ(tokens("a \x01"), "id:a error: invalid character  (hex 01)");
  // The explicit length 3 carries the NUL and the b into the source.
  EXPECT_EQ(tokens(std::string("a\0b", 3)), "error: invalid character  (hex 00)");
}

TEST(Lexer, FirstLineOfAStream) {
  // A first line starting with @ or #! is dropped; on a later line @ is an error.
  EXPECT_EQ(tokens("@echo off\nx"), "id:x");
  EXPECT_EQ(tokens("#!/bin/csl\nx"), "id:x");
  EXPECT_EQ(tokens("x\n@y"), "id:x error: invalid character  (hex 40)");
}

}  // namespace
