/*
 * Checks a file's opening magic and then hands each section of its main list to an item list. The
 * magic check comes first because it leaves the stream just behind the magic, where the list
 * reader starts.
 */
#include "granny/GrannyMainChunk.h"

#include <cstdio>

#include "granny/GrannyItemList.h"
#include "granny/GrannySectionReader.h"
#include "granny/GrannyStream.h"

namespace {

constexpr uint32_t kMagicOffset = 64;
constexpr uint64_t kEntryBytes = 20;

}  // namespace

bool ReadGrannyMagic(GrannyStream& stream) {
  // A failed seek yields 0, which cannot equal the magic, so a file too short is reported like a
  // wrong one.
  uint32_t magic = stream.seekg(kMagicOffset) ? stream.readDword() : 0;
  if (magic == kGrannyMainChunk) return true;
  return ReportUnknownGrannyChunk("Unknown main chunk: ", magic);
}

bool ReadGrannyMainChunkList(GrannyStream& stream, cGrannyItemList& items) {
  uint64_t listOffset = stream.tellg();
  uint32_t count = stream.readDword();
  for (int i = 0; i < 6; ++i) stream.readDword();
  // Multiplied in 64 bits, so a huge count cannot wrap: 3 entries need 60 bytes after the 28-byte
  // header.
  if (count * kEntryBytes > stream.size() - stream.tellg()) {
    return ReportDamagedGranny(stream, kGrannyMainChunk, listOffset, "the main chunk list has more entries than the file");
  }
  cGrannyItemList first, second;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t type = stream.readDword();
    cGrannyItemList* target = type == 0xCA5E0101 ? &first : type == 0xCA5E0102 ? &second : type == 0xCA5E0103 ? &items : nullptr;
    if (!target) {
      ReportUnknownGrannyChunk("Unknown GRN Chunk: ", type);
      return true;
    }
    if (!target->ReadSection(stream)) return false;
  }
  return true;
}
