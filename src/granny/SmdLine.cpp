/*
 * Cuts a text line into words and quoted strings, and takes the tail of a string.
 */
#include "granny/SmdLine.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kSeparators = " \t\r\n\"";

}  // namespace

// The line a "b c" "" gives the two tokens a and b c, since empty ones are dropped. A quote also
// ends a word: ab"c" gives ab and c.
size_t SplitSMDLine(const std::string& text, std::vector<std::string>& tokens) {
  tokens.clear();
  size_t at = 0;
  while (at < text.size()) {
    std::string token;
    if (text[at] == '"') {
      size_t close = text.find('"', at + 1);
      size_t end = close == std::string::npos ? text.size() : close;
      token = text.substr(at + 1, end - at - 1);
      // An unclosed quote runs to the line's end, not into the line end.
      if (close == std::string::npos) token.erase(token.find_last_not_of("\r\n") + 1);
      at = end + 1;
    } else if (kSeparators.find(text[at]) != std::string::npos) {
      ++at;
    } else {
      size_t end = std::min(text.find_first_of(kSeparators, at), text.size());
      token = text.substr(at, end - at);
      at = end;
    }
    if (!token.empty()) tokens.push_back(std::move(token));
  }
  return tokens.size();
}

// The size test keeps the subtraction from wrapping; the last 3 of abcde are cde.
std::string RightString(const std::string& text, size_t n) {
  return text.size() <= n ? text : text.substr(text.size() - n);
}
