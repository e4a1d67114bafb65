#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BinaryFile.h"

// One record of verdata.mul: a newer version of one entry of a data file.
struct VerdataEntry {
  static constexpr uint32_t kSize = 20;

  int32_t fileId;   // 4 art, 12 gumps; others are never asked for
  int32_t blockId;  // the entry's id inside that file
  int32_t offset;   // inside verdata.mul itself; -1 hides the entry
  int32_t length;
  int32_t extra;
};

// The result of a patch lookup: no stream when the entry is not patched.
struct PatchLocation {
  BinaryFile* stream = nullptr;
  int32_t offset = 0;
  int32_t length = 0;
  int32_t extra = 0;
};

// verdata.mul: its patch table read whole at Init, the file kept open for the readers.
// Optional: without it there simply are no patches.
class cVerdataLoader {
 public:
  static constexpr int32_t kArtFile = 4;
  static constexpr int32_t kGumpFile = 12;

  void Init(const std::string& path);
  void DeInit();

  // The last record of the table that matches both ids wins.
  PatchLocation FindPatch(int32_t fileId, int32_t blockId);
  size_t Count() const { return table_.size(); }

 private:
  BinaryFile stream_;
  std::vector<VerdataEntry> table_;
};

extern cVerdataLoader pVerdataLoader;
