/*
 * Writes the hues as whole blocks of eight, filling gaps with empty records so that a hue's number
 * alone gives its place.
 */
#include "datawriter/HueWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

std::vector<uint8_t> HueWriter::Bytes() const {
  ByteWriter out;
  // The map is sorted, so its last key is the highest hue: 8 needs one block, 9 needs (9 - 1) / 8
  // + 1 = 2.
  int blocks = hues_.empty() ? 0 : (hues_.rbegin()->first - 1) / 8 + 1;
  for (int block = 0; block < blocks; ++block) {
    out.U32(0);
    for (int i = 0; i < 8; ++i) {
      auto found = hues_.find(block * 8 + i + 1);
      HueRecord hue = found == hues_.end() ? HueRecord() : found->second;
      for (uint16_t color : hue.colors) out.U16(color);
      out.U16(hue.start);
      out.U16(hue.end);
      out.FixedString(hue.name, 20);
    }
  }
  return out.Data();
}

bool HueWriter::Write(const std::string& path) const { return WriteFile(path, Bytes()); }

}  // namespace datawriter
