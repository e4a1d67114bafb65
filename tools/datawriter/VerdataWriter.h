#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loaders/VerdataLoader.h"

namespace datawriter {

// verdata.mul: the record count, the 20-byte records, then the payloads they point at.
class VerdataWriter {
 public:
  // A newer version of entry blockId of file fileId (4 art, 12 gumps).
  void Add(int32_t fileId, int32_t blockId, const std::vector<uint8_t>& data, int32_t extra = 0);
  // A record written as given, offset included (-1 hides an entry; others for damaged files).
  void AddRecord(const VerdataEntry& record);

  std::vector<uint8_t> Bytes() const;
  bool Write(const std::string& path) const;

 private:
  struct Patch {
    VerdataEntry record;
    bool hasPayload;
    std::vector<uint8_t> payload;
  };
  std::vector<Patch> patches_;
};

// quarn-datawriter verdata OUTDIR FILE:ID:IMAGE...: FILE 4 takes art (as the art command
// does), FILE 12 gumps.
int RunVerdataCommand(const std::vector<std::string>& args);

}  // namespace datawriter
