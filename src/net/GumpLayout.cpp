/*
 * Splits the text of a dialog layout into commands in one pass over its bytes. ParseGumpLayout
 * finds the pieces, ReadPiece takes the word and the numbers from each, and ReadInteger moves the
 * pointer only on success, so its first failure ends the arguments.
 */
#include "net/GumpLayout.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an optionally signed decimal integer at `p`, held to the int32 range; false, with `p`
// unmoved, when no digit follows the sign.
bool ReadInteger(const char*& p, const char* end, int32_t& value) {
  const char* q = p;
  const bool negative = q < end && *q == '-';
  if (q < end && (*q == '-' || *q == '+')) ++q;
  if (q == end || !IsDigit(*q)) return false;
  constexpr int64_t kHeld = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  int64_t magnitude = 0;
  // Held at 2147483648 after each digit, so the next step cannot overflow 64 bits and the lowest
  // int32 stays reachable; 4294967295 ends as 2147483647.
  for (; q < end && IsDigit(*q); ++q) magnitude = std::min(magnitude * 10 + (*q - '0'), kHeld);
  const int64_t signedValue = negative ? -magnitude : magnitude;
  value = int32_t(std::min<int64_t>(signedValue, std::numeric_limits<int32_t>::max()));
  p = q;
  return true;
}

void SkipBlanks(const char*& p, const char* end) {
  while (p < end && IsBlank(*p)) ++p;
}

// One piece between braces; false when it holds no word.
bool ReadPiece(const char* p, const char* end, GumpCommand& command) {
  SkipBlanks(p, end);
  const char* word = p;
  while (p < end && !IsBlank(*p)) ++p;
  if (p == word) return false;
  command.word.assign(word, p);
  for (char& c : command.word) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  int32_t value = 0;
  // With 5 12x 9 after the word, this keeps 5 and 12 and stops at the x.
  for (SkipBlanks(p, end); ReadInteger(p, end, value); SkipBlanks(p, end)) command.arguments.push_back(value);
  return true;
}

}  // namespace

std::vector<GumpCommand> ParseGumpLayout(const std::string& layout) {
  const char* p = layout.c_str();
  const char* end = p + strnlen(p, layout.size());
  std::vector<GumpCommand> commands;
  while (p < end) {
    const char* cut = p;
    while (cut < end && *cut != '{' && *cut != '}') ++cut;
    GumpCommand command;
    if (ReadPiece(p, cut, command)) commands.push_back(std::move(command));
    // Steps over the brace, or stays at the end when there is none.
    p = cut + (cut < end);
  }
  return commands;
}
