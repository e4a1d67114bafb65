#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One colour ramp: the 32 colours from darkest to brightest, then the start and the end colour,
// each an RGBA word (0 stays 0, transparent).
struct HueEntry {
  uint32_t colors[34];
};

// The hues of hues.mul by key: entry i of block b has the key b * 8 + i, which is hue number - 1.
class cHueLoader {
 public:
  virtual ~cHueLoader() = default;

  // Empties the table and reads the file; throws cException "Couldn't open hues.mul".
  void Init(const std::string& path);
  // Reads hue blocks from the bytes of a hues file into the table.
  void Read(const std::vector<uint8_t>& bytes);
  void DeInit() { hues_.clear(); }

  // The hue of a hue number (from 1), null for 0 and for a hue the file does not have.
  const HueEntry* GetHue(int hue) const;
  // The brightest colour of the hue as three values 0..1; white for hue 0 and unknown hues.
  void GetRGBHue(int hue, float& red, float& green, float& blue) const;

 private:
  std::map<uint16_t, HueEntry> hues_;
};

extern cHueLoader pHueLoader;
