#pragma once

#include <cstdint>
#include <string>

#include "BinaryFile.h"

// The static tile record of tiledata.mul: what a static tile is (flags such as impassable,
// surface or wearable), how high it stands, the layer it is worn on and its name.
struct TileDataStaticEntry {
  static constexpr uint64_t kSize = 37;

  uint32_t flags = 0;
  uint8_t weight = 0;
  uint8_t layer = 0;  // any byte value: users index their layer tables only after a range check
  uint8_t quantity = 0;
  uint16_t animation = 0;
  uint8_t hue = 0;
  uint8_t height = 0;
  std::string name;  // at most 20 characters
};

// Holds tiledata.mul open and reads one static record when asked.
class cTileDataLoader {
 public:
  static constexpr uint32_t kStaticIds = 0xC000;

  virtual ~cTileDataLoader() = default;

  // Throws cException "Could not load ground tiledata file: " followed by the path.
  void Init(const std::string& path);
  void DeInit() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }

  // False, with the output untouched, for an id of 0xC000 or more, a null output, a closed
  // file or a record that the file does not hold; the first such record of a file is logged.
  bool LoadStaticTileData(uint32_t id, TileDataStaticEntry* out);

  // The 428032 bytes of land tiles come first, then groups of a 4-byte header and 32 records.
  static uint64_t StaticRecordOffset(uint32_t id) { return (id / 32) * 1188ull + (id % 32) * TileDataStaticEntry::kSize + 428036; }

 private:
  BinaryFile file_;
  bool shortFileLogged_ = false;
};

extern cTileDataLoader pTileDataLoader;
