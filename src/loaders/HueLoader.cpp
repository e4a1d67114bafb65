/*
 * Loads the colour ramps into a table keyed by hue number minus 1 and answers lookups from it.
 * Loading walks blocks of a 4-byte header and eight entries; a file that ends early keeps the hues
 * read up to there. The lookups treat hue numbers as 16-bit values, so higher bits have no effect.
 */
#include "loaders/HueLoader.h"

#include "BinaryFile.h"
#include "ByteReader.h"
#include "Exceptions.h"
#include "Logger.h"
#include "loaders/Color16.h"

namespace {

constexpr size_t kEntryBytes = 88;  // 34 colours and a 20-byte name
constexpr size_t kBlockHeader = 4;
constexpr int kEntriesPerBlock = 8;

}  // namespace

void cHueLoader::Init(const std::string& path) {
  DeInit();
  std::vector<uint8_t> bytes;
  if (!BinaryFile::ReadAll(path, bytes)) THROWEXCEPTION("Couldn't open hues.mul");
  Read(bytes);
}

void cHueLoader::Read(const std::vector<uint8_t>& bytes) {
  ByteReader reader(bytes);
  for (uint32_t block = 0; reader.Remaining() > 0; ++block) {
    reader.Skip(kBlockHeader);
    for (int i = 0; i < kEntriesPerBlock; ++i) {
      if (!reader.Has(kEntryBytes)) {
        // The log gives the hue number, not the key: entry 3 of block 2 is hue 2 * 8 + 3 + 1 = 20.
        pLog.Write("hues.mul ends inside hue %u at byte %zu", block * kEntriesPerBlock + i + 1, reader.Pos());
        return;
      }
      HueEntry entry;
      for (uint32_t& color : entry.colors) color = Color16To32(reader.U16());
      reader.Skip(20);
      // The key is cut to 16 bits, so entry 65536 would get key 0 again and is dropped.
      hues_.emplace(static_cast<uint16_t>(block * kEntriesPerBlock + i), entry);  // the first entry of a key stays
    }
  }
}

const HueEntry* cHueLoader::GetHue(int hue) const {
  // Hue 1 gives key 0, and hue 0 wraps round to key 65535.
  auto found = hues_.find(static_cast<uint16_t>(static_cast<uint32_t>(hue) - 1));
  return found == hues_.end() ? nullptr : &found->second;
}

void cHueLoader::GetRGBHue(int hue, float& red, float& green, float& blue) const {
  red = green = blue = 1.0f;
  // Tests the same 16 bits that the lookup uses, so 0x10000 counts as hue 0 and stays white.
  const HueEntry* entry = (hue & 0xFFFF) ? GetHue(hue) : nullptr;
  if (!entry) return;
  // Index 31 is the last colour of the ramp itself; 32 and 33 hold the start and end colours. Red
  // lies in the lowest byte.
  uint32_t brightest = entry->colors[31];
  red = (brightest & 0xFF) / 255.0f;
  green = ((brightest >> 8) & 0xFF) / 255.0f;
  blue = ((brightest >> 16) & 0xFF) / 255.0f;
}
