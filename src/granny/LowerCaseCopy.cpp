/*
 * Shifts only the bytes A to Z, without the locale's functions.
 */
#include "granny/LowerCaseCopy.h"

std::string LowerCaseCopy(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}
