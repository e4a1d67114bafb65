#pragma once

#include <string>

// Sets up the locale and the message catalogue of the GUI's texts. The character set and the
// rest of the locale come from the user's environment; numbers keep their "." in every locale,
// since scripts, XML files and logs read and write them that way. The GUI's texts are looked up
// in ./lang (domain "quarn") in the given language (a code such as enu or deu), which names no
// locale here, so it becomes the language list of the message catalogue.
void SetLanguage(const std::string& language);
