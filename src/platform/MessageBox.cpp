/*
 * Reports through stderr, which is unbuffered, so no flush is needed.
 */
#include "platform/MessageBox.h"

#include <cstdio>

namespace Platform {

void ShowMessageBox(const std::string& title, const std::string& text) {
  fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace Platform
