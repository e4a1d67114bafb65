/*
 * Makes names absolute by working on their text alone, and asks the system for the working
 * directory, existence and environment values.
 */
#include "platform/FilePath.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Platform {

namespace {

std::string workingDirectory() {
  std::vector<char> buffer(256);
  while (!getcwd(buffer.data(), buffer.size())) {
    // Each getcwd failure is retried with a doubled buffer; once 2 MiB has failed too, the root
    // stands in.
    if (buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace

// From /home, "a/../b//c" gives "/home/b/c", and an empty name gives "/home".
std::string AbsolutePath(const std::string& name) {
  std::string whole = !name.empty() && name[0] == kDirectorySeparator
                          ? name
                          : workingDirectory() + kDirectorySeparator + name;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= whole.size()) {
    size_t end = whole.find(kDirectorySeparator, start);
    if (end == std::string::npos) end = whole.size();
    std::string part = whole.substr(start, end - start);
    if (part == "..") {
      // At the root ".." has nothing to remove, so "/../b" becomes "/b".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += kDirectorySeparator + part;
  return result.empty() ? std::string(1, kDirectorySeparator) : result;
}

bool FileExists(const std::string& name) { return access(name.c_str(), F_OK) == 0; }

bool EnvironmentValue(const std::string& variable, std::string& value) {
  const char* text = getenv(variable.c_str());
  if (!text) return false;
  // A variable set to nothing still counts as set.
  value = text;
  return true;
}

}  // namespace Platform
