#pragma once

#include <string>

// A copy with A to Z lower-cased and every other byte as it stands, so that names from model
// files and definition files compare without regard to case whatever the locale.
std::string LowerCaseCopy(const std::string& text);
