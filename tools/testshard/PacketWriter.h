#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "testshard/ShardPackets.h"

namespace testshard {

// Writes one server packet field by field, big-endian, as the server lays it out.
class Writer {
 public:
  explicit Writer(uint8_t id) { bytes_.push_back(id); }

  Writer& U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  Writer& U16(uint16_t v) { return U8(static_cast<uint8_t>(v >> 8)).U8(static_cast<uint8_t>(v)); }
  Writer& U32(uint32_t v) { return U16(static_cast<uint16_t>(v >> 16)).U16(static_cast<uint16_t>(v)); }
  // A signed byte, such as a height.
  Writer& S8(int v) { return U8(static_cast<uint8_t>(static_cast<int8_t>(v))); }
  Writer& Raw(const Bytes& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  Writer& Zeros(size_t n) {
    bytes_.insert(bytes_.end(), n, 0);
    return *this;
  }
  // A zero-padded field; a text as long as the field fills it without a zero.
  Writer& Field(const std::string& text, size_t width) {
    const size_t used = std::min(text.size(), width);
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(used));
    return Zeros(width - used);
  }
  // Variable-length packets reserve bytes 1..2 with this and patch them in Finish.
  Writer& LengthField() { return U16(0); }
  Bytes Finish(bool variable) {
    if (variable) {
      bytes_[1] = static_cast<uint8_t>(bytes_.size() >> 8);
      bytes_[2] = static_cast<uint8_t>(bytes_.size());
    }
    return bytes_;
  }

 private:
  Bytes bytes_;
};

}  // namespace testshard
