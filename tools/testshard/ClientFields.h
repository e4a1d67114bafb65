#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "testshard/ShardPackets.h"

// The fields of the client's packets, read by their offsets, big-endian; a field past the end
// of the packet reads as 0 or as an empty text.
namespace testshard {

inline uint8_t U8At(const Bytes& bytes, size_t at) { return at < bytes.size() ? bytes[at] : 0; }

inline uint16_t U16At(const Bytes& bytes, size_t at) { return uint16_t(U8At(bytes, at) << 8 | U8At(bytes, at + 1)); }

inline uint32_t U32At(const Bytes& bytes, size_t at) { return uint32_t(U16At(bytes, at)) << 16 | U16At(bytes, at + 2); }

// A zero-padded text field of `width` bytes.
inline std::string TextAt(const Bytes& bytes, size_t at, size_t width) {
  std::string text;
  for (size_t i = at; i < at + width && i < bytes.size() && bytes[i]; ++i) text += char(bytes[i]);
  return text;
}

// Big-endian UCS-2 up to its zero unit or the end of the packet.
inline std::u16string Ucs2At(const Bytes& bytes, size_t at) {
  std::u16string text;
  for (size_t i = at; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = char16_t(bytes[i] << 8 | bytes[i + 1]);
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

}  // namespace testshard
