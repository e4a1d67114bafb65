/*
 * Cuts text from left to right without overlaps: "aaa" cut at "aa" gives "" and "a".
 */
#include "SplitString.h"

void SplitString(const std::string& text, const std::string& delimiter, std::vector<std::string>& out) {
  out.clear();
  // An empty delimiter matches without advancing, so the loop would never end.
  if (delimiter.empty()) {
    out.push_back(text);
    return;
  }
  size_t start = 0;
  for (;;) {
    size_t found = text.find(delimiter, start);
    if (found == std::string::npos) {
      out.push_back(text.substr(start));
      return;
    }
    out.push_back(text.substr(start, found - start));
    start = found + delimiter.size();
  }
}
