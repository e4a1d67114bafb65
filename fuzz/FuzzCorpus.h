#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Whether a corpus folder exists and holds no inputs yet: then a target writes its seeds there.
inline bool CorpusIsEmpty(const std::string& corpus) {
  DIR* dir = opendir(corpus.c_str());
  if (!dir) return false;
  int entries = 0;
  while (dirent* entry = readdir(dir)) entries += entry->d_name[0] != '.';
  closedir(dir);
  return entries == 0;
}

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
