#pragma once

#include <string>

namespace Platform {

// A message that must reach the user even when nothing else works: written to standard
// error as "title: text" on a line of its own.
void ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace Platform
