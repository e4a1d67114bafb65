/*
 * Splits and completes file names and searches for files, converting to std::string for the
 * platform calls. Positions in ZString count from 1, so 0 or less means that nothing was found.
 */
#include "csl/ZFileName.h"

#include <string>

#include "platform/FilePath.h"

namespace {

int32_t lastSeparator(const ZString& name) {
  return name.lastIndexOf(Platform::kDirectorySeparator, name.length());
}

std::string toStd(const ZString& text) {
  return std::string(text.text(), static_cast<size_t>(text.length()));
}

}  // namespace

void splitExtension(const ZString& name, ZString& stem, ZString& extension) {
  int32_t dot = name.lastIndexOf('.', name.length());
  // A dot before the last separator belongs to a directory name and is no extension. In "a.b.c"
  // the dot at 4 gives the stem "a.b" and the extension ".c".
  if (dot > 0 && dot > lastSeparator(name)) {
    stem = name.subString(1, dot - 1);
    extension = name.subString(dot);
  } else {
    stem = name;
    extension = ZString();
  }
}

void splitPath(const ZString& name, ZString& directory, ZString& file) {
  int32_t separator = lastSeparator(name);
  if (separator > 0) {
    directory = name.subString(1, separator);
    file = name.subString(separator + 1);
  } else {
    directory = ZString();
    file = name;
  }
}

ZString fileNameOf(const ZString& name) {
  ZString directory, file;
  splitPath(name, directory, file);
  return file;
}

ZString withDefaultExtension(const ZString& name, const ZString& extension) {
  ZString stem, existing;
  splitExtension(name, stem, existing);
  // A name ending in "." has the extension "." and so stays unchanged.
  return existing.empty() ? name + extension : name;
}

ZString fullPath(const ZString& name) {
  std::string path = Platform::AbsolutePath(toStd(name));
  return ZString(path.data(), static_cast<int32_t>(path.size()));
}

ZString findFile(const ZString& name, const ZString& variable) {
  if (Platform::FileExists(toStd(name))) return fullPath(name);
  // A name that carries a directory is tried only as written, never along the list.
  if (name.indexOf(Platform::kDirectorySeparator) > 0) return ZString();
  std::string entries;
  if (!Platform::EnvironmentValue(toStd(variable), entries)) return ZString();
  size_t start = 0;
  // The last entry ends at size(), which puts start one past it and ends the loop.
  while (start <= entries.size()) {
    size_t end = entries.find(Platform::kPathListSeparator, start);
    if (end == std::string::npos) end = entries.size();
    std::string entry = entries.substr(start, end - start);
    start = end + 1;
    // Empty entries are skipped; they do not stand for the current directory.
    if (entry.empty()) continue;
    if (entry.back() != Platform::kDirectorySeparator) entry += Platform::kDirectorySeparator;
    std::string candidate = entry + toStd(name);
    if (Platform::FileExists(candidate)) {
      return fullPath(ZString(candidate.data(), static_cast<int32_t>(candidate.size())));
    }
  }
  return ZString();
}
