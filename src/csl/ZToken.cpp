/*
 * Tells the reserved words of the script language from ordinary names. The words stand in one
 * sorted table, which keyword() halves until a word matches or the range is empty; compareWord
 * supplies the ordering. A new word must go in at its sorted place, or the search can miss it and
 * its neighbours.
 */
#include "csl/ZToken.h"

#include <cstring>

namespace ZToken {

namespace {

struct Keyword {
  const char* word;
  int32_t token;
};

// Sorted, so that it can be searched by halves.
constexpr Keyword kKeywords[] = {
    {"break", kwBreak},   {"case", kwCase},       {"catch", kwCatch},     {"const", kwConst},
    {"continue", kwContinue}, {"default", kwDefault}, {"do", kwDo},       {"else", kwElse},
    {"exists", kwExists}, {"extern", kwExtern},   {"for", kwFor},         {"if", kwIf},
    {"resize", kwResize}, {"return", kwReturn},   {"sizeof", kwSizeof},   {"static", kwStatic},
    {"switch", kwSwitch}, {"throw", kwThrow},     {"trace", kwTrace},     {"try", kwTry},
    {"var", kwVar},       {"while", kwWhile},
};

// The word needs no terminating zero, since its length is given. When the shared part is equal the
// shorter one sorts first: "dot" against "do" agrees on two bytes and gives 1.
int compareWord(const char* word, int32_t length, const char* keyword) {
  size_t keywordLength = strlen(keyword);
  size_t common = static_cast<size_t>(length) < keywordLength ? static_cast<size_t>(length) : keywordLength;
  int diff = memcmp(word, keyword, common);
  if (diff != 0) return diff;
  return static_cast<size_t>(length) < keywordLength ? -1 : (static_cast<size_t>(length) > keywordLength ? 1 : 0);
}

}  // namespace

int32_t keyword(const char* word, int32_t length) {
  int32_t low = 0;
  // The last index, 21 for the 22 words, so the first probe is index 10, "for".
  int32_t high = static_cast<int32_t>(sizeof kKeywords / sizeof kKeywords[0]) - 1;
  while (low <= high) {
    int32_t middle = (low + high) / 2;
    int diff = compareWord(word, length, kKeywords[middle].word);
    if (diff == 0) return kKeywords[middle].token;
    if (diff < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return identifier;
}

}  // namespace ZToken
