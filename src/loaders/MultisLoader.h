#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One static tile of a multi, placed relative to the multi's own position.
struct MultiPart {
  uint16_t tile = 0;
  int16_t x = 0;
  int16_t y = 0;
  int8_t z = 0;  // the file's 16-bit offset cut to its low byte
  bool visible = true;
};

// The part lists of multi.mul by multi id. An item whose tile id is 0x4000 or more names the
// multi (tile id - 0x4000); a multi exists when its list is not empty.
class cMultisLoader {
 public:
  static constexpr int kMaxMultis = 8196;

  // Reads both files completely and closes them. Throws cException "Could not load multis
  // file: " followed by the path that cannot be opened, or "multi file too big" when the index
  // has kMaxMultis entries or more.
  cMultisLoader(const std::string& dataPath, const std::string& indexPath);
  virtual ~cMultisLoader() = default;

  // The parts of a multi in file order; empty for an absent multi or an id outside the table.
  const std::vector<MultiPart>& GetMulti(int id) const;

 private:
  std::vector<std::vector<MultiPart>> multis_;
};

// The multi table of the loaded data: made by Game::LoadData, deleted by Game::FreeData.
extern cMultisLoader* pMultisLoader;
