#pragma once

#include <string>

// File names on Linux: '/' separates directories and ':' the entries of a search path.
namespace Platform {

constexpr char kDirectorySeparator = '/';
constexpr char kPathListSeparator = ':';

// The absolute form of the name, made lexically from the working directory: "." and ".."
// entries and doubled separators are folded, symbolic links are kept as written.
std::string AbsolutePath(const std::string& name);
// True when something of that name exists.
bool FileExists(const std::string& name);
// The environment variable's value; false when it is not set.
bool EnvironmentValue(const std::string& variable, std::string& value);

}  // namespace Platform
