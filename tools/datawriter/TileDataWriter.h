#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "loaders/TileDataLoader.h"

namespace datawriter {

// tiledata.mul with the static records that were set; the land part and every other record
// are zeros. The file ends after the group of the highest id that was set, or has the game's
// full size with FullSize.
class TileDataWriter {
 public:
  static constexpr size_t kLandBytes = 428032;
  static constexpr size_t kFullBytes = 2252800;

  void SetStatic(uint32_t id, const TileDataStaticEntry& entry) { statics_[id] = entry; }
  void FullSize() { fullSize_ = true; }

  std::vector<uint8_t> Bytes() const;
  bool Write(const std::string& path) const;

 private:
  std::map<uint32_t, TileDataStaticEntry> statics_;
  bool fullSize_ = false;
};

}  // namespace datawriter
