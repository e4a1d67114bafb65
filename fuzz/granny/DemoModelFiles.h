#pragma once

// The demo world's character model files, as seeds and as fixed partners of fuzzed files.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzCorpus.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/DemoModels.h"
#include "granny/GrannyStream.h"

namespace fuzzgranny {

inline datawriter::FileSet DemoModelFiles() {
  datawriter::FileSet files;
  std::string error;
  datawriter::DemoModels::Add(files, error);
  return files;
}

inline std::vector<uint8_t> DemoModelFile(const std::string& name) {
  return DemoModelFiles()[std::string(datawriter::DemoModels::kFolder) + name];
}

// A demo file loaded for the rest of the run; the run stops when it does not load.
template <class File>
File& LoadDemoModel(const std::string& name) {
  auto* file = new File;
  GrannyStream stream(DemoModelFile(name), name);
  file->LoadGranny(stream);
  if (!file->IsLoaded()) abort();
  return *file;
}

// Seeds an empty corpus folder among the arguments with the demo's files of the extension.
inline void SeedEmptyCorpus(int argc, char** argv, const std::string& extension) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-' || !CorpusIsEmpty(argv[i])) continue;
    for (const auto& [name, bytes] : DemoModelFiles()) {
      std::filesystem::path path(name);
      if (path.extension() == extension) datawriter::WriteFile(std::string(argv[i]) + "/seed-" + path.filename().string(), bytes);
    }
    return;
  }
}

}  // namespace fuzzgranny
