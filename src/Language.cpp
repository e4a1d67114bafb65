/*
 * Applies the user's whole locale first, because LC_ALL would overwrite an earlier LC_NUMERIC
 * setting.
 */
#include "Language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

void SetLanguage(const std::string& language) {
  setlocale(LC_ALL, "");
  setlocale(LC_NUMERIC, "C");
  setenv("LANGUAGE", language.c_str(), 1);
  bindtextdomain("quarn", "./lang");
  textdomain("quarn");
}
