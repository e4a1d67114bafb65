#pragma once

#include <cstdint>

// The tokens of the script language.
namespace ZToken {

enum : int32_t {
  endOfInput, openBrace, closeBrace, openParen, closeParen, openBracket, closeBracket,
  notOp, notEqual, ampersand, logicalAnd, bar, logicalOr, catAssign, times, divideIntAssign,
  modAssign, timesAssign, divide, divideAssign, divideInt, modulo, plus, increment, plusAssign,
  minus, decrement, minusAssign, assign, equal, less, lessEqual, greater, greaterEqual, comma,
  semicolon, colon, directiveMark, identifier, string, number,
  // Keywords.
  kwBreak, kwCase, kwCatch, kwConst, kwContinue, kwDefault, kwDo, kwElse, kwExists, kwExtern,
  kwFor, kwIf, kwResize, kwReturn, kwSizeof, kwStatic, kwSwitch, kwThrow, kwTrace, kwTry, kwVar,
  kwWhile,
};

// The keyword's token, or identifier for any other word.
int32_t keyword(const char* word, int32_t length);

}  // namespace ZToken
