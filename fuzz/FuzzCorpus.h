#pragma once

#include <dirent.h>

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
