#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// What fuzz targets that write their inputs as files share.
namespace fuzzsupport {

// A new folder for the run's files, removed with them when the fuzzer ends.
inline std::string MakeRunFolder() {
  static std::string folder;
  std::string pattern = (std::filesystem::temp_directory_path() / "quarn-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) abort();
  folder = pattern;
  atexit([] { std::filesystem::remove_all(folder); });
  return folder;
}

// The corpus folder among libFuzzer's arguments, or "" without one.
inline std::string CorpusFolder(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] != '-' && std::filesystem::is_directory(argv[i])) return argv[i];
  }
  return "";
}

}  // namespace fuzzsupport
