/*
 * Loads the patch table into memory once and answers each lookup by scanning it. A hit carries a
 * pointer to the loader's own stream, so it can be read from only until DeInit or another Init
 * closes that file.
 */
#include "loaders/VerdataLoader.h"

#include "ByteReader.h"
#include "Logger.h"

void cVerdataLoader::Init(const std::string& path) {
  DeInit();
  if (!stream_.Open(path)) {
    pLog.WriteString("Could not load verdata file: " + path);
    return;
  }
  std::vector<uint8_t> head;
  if (!stream_.ReadAt(0, 4, head)) return;
  int32_t count = ByteReader(head).S32();
  // The count comes from the file: never trust it beyond what the file holds.
  uint64_t room = (stream_.Size() - 4) / VerdataEntry::kSize;
  // A file of 104 bytes has room for 5 records: a count of 8 becomes 5, a count of -1 becomes 0.
  if (count < 0 || uint64_t(count) > room) {
    pLog.WriteString(path + ": patch count " + std::to_string(count) + " does not fit the file, " +
                     std::to_string(room) + " records read");
    count = count < 0 ? 0 : int32_t(room);
  }
  std::vector<uint8_t> bytes;
  if (!stream_.ReadAt(4, uint64_t(count) * VerdataEntry::kSize, bytes)) return;
  ByteReader reader(bytes);
  // Sized only after the read succeeded, so a failed read leaves the table empty.
  table_.resize(size_t(count));
  for (VerdataEntry& entry : table_) {
    entry.fileId = reader.S32();
    entry.blockId = reader.S32();
    entry.offset = reader.S32();
    entry.length = reader.S32();
    entry.extra = reader.S32();
  }
}

void cVerdataLoader::DeInit() {
  stream_.Close();
  table_.clear();
}

PatchLocation cVerdataLoader::FindPatch(int32_t fileId, int32_t blockId) {
  PatchLocation found;
  if (!stream_.IsOpen()) return found;
  for (const VerdataEntry& entry : table_) {
    if (entry.fileId != fileId || entry.blockId != blockId) continue;
    // The scan goes on after a match, letting a later record overwrite this one.
    found.stream = &stream_;
    found.offset = entry.offset;
    found.length = entry.length;
    found.extra = entry.extra;
  }
  return found;
}
