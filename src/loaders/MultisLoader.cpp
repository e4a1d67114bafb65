/*
 * Loads every multi's part list at construction, after which lookups need no file. An entry that
 * cannot be read is logged and keeps its empty list, so one damaged multi does not stop the rest.
 */
#include "loaders/MultisLoader.h"

#include "ByteReader.h"
#include "Exceptions.h"
#include "Logger.h"
#include "loaders/IndexedFile.h"

namespace {

constexpr uint64_t kPartBytes = 12;

// Only parts whose flags are exactly 1 are kept.
std::vector<MultiPart> ReadParts(const std::vector<uint8_t>& bytes) {
  std::vector<MultiPart> parts;
  ByteReader reader(bytes);
  for (size_t i = 0; i < bytes.size() / kPartBytes; ++i) {
    MultiPart part;
    part.tile = reader.U16();
    part.x = reader.S16();
    part.y = reader.S16();
    // The low byte is taken as signed: 0xFFFB gives 0xFB, which is -5.
    part.z = static_cast<int8_t>(reader.U16() & 0xFF);
    // The flags are read for each part, kept or not, so that the reader stands at the next record.
    if (reader.U32() == 1) parts.push_back(part);
  }
  return parts;
}

}  // namespace

cMultisLoader::cMultisLoader(const std::string& dataPath, const std::string& indexPath) : multis_(kMaxMultis) {
  cIndexedFile files(cIndexedFile::kNotPatched);
  files.Open(dataPath, indexPath, "Could not load multis file: ");
  // The table has a fixed size, and this limit keeps every id of the loop below inside it.
  if (files.Count() >= kMaxMultis) THROWEXCEPTION("multi file too big");
  for (int32_t id = 0; id < files.Count(); ++id) {
    EntryLocation where;
    if (!files.Find(id, where)) continue;
    const IndexEntry& entry = where.entry;
    std::vector<uint8_t> bytes;
    // The length is rounded down to whole parts, so 30 bytes are read as 24, and a cut last part
    // is ignored.
    if (entry.length < 0 || !cIndexedFile::Read(where, uint64_t(entry.length) / kPartBytes * kPartBytes, bytes)) {
      pLog.Write("Multi %d (offset %d, length %d) lies outside %s", id, entry.offset, entry.length, dataPath.c_str());
      continue;
    }
    multis_[id] = ReadParts(bytes);
  }
}

const std::vector<MultiPart>& cMultisLoader::GetMulti(int id) const {
  // The empty list is static because a reference to it is returned.
  static const std::vector<MultiPart> kNone;
  return id >= 0 && id < kMaxMultis ? multis_[id] : kNone;
}
