#pragma once

#include <cstdint>
#include <cstring>

#include "ByteReader.h"

// The record sizes of the static-model file (data/models.qxm) that its readers share. Every
// number in the file is a little-endian 32-bit value unless a reader says otherwise.
namespace qxm {

constexpr uint32_t kVersion = 2;
constexpr uint64_t kContainerHeaderSize = 64;
constexpr uint64_t kModelTableRecordSize = 28;
constexpr uint64_t kTextureStreamHeaderSize = 64;
constexpr uint64_t kTextureTableRecordSize = 8;
constexpr uint64_t kTextureEntryHeaderSize = 96;
constexpr uint64_t kTextureNameRecordSize = 36;
constexpr uint64_t kNameSize = 32;
constexpr uint64_t kModelHeaderSize = 128;
constexpr uint64_t kVertexRecordSize = 24;
constexpr uint64_t kFaceRecordSize = 68;
constexpr uint64_t kCornerRecordSize = 12;
constexpr uint64_t kExtraRecordSize = 24;
constexpr uint64_t kLightRecordSize = 49;
constexpr uint64_t kEffectRecordSize = 80;

// Whether count records of recordSize bytes from offset end inside a range of `size` bytes.
// Offsets and counts are 32-bit and records small, so the 64-bit sums cannot wrap.
inline bool TableInside(uint64_t offset, uint64_t count, uint64_t recordSize, uint64_t size) {
  return offset + count * recordSize <= size;
}

// Reads the four characters that open a header; true when they are the magic.
inline bool ReadMagic(ByteReader& header, const char (&magic)[5]) {
  char read[4];
  header.Read(read, sizeof(read));
  return memcmp(read, magic, sizeof(read)) == 0;
}

}  // namespace qxm
