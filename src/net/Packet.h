#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An outgoing packet, built field by field in wire order; integers are big-endian. A packet of
// fixed length is as long as the length table says and every byte a builder leaves out is 0. A
// packet of variable length grows with what is written and keeps its length in bytes 1..2.
// A field that would not fit is dropped whole.
class cPacket {
 public:
  static constexpr size_t kMaxLength = 65535;

  // Starts the packet `id`; what was built before is discarded.
  void Begin(uint8_t id);

  void PutByte(uint8_t value);
  void PutU16(uint16_t value);
  void PutU32(uint32_t value);
  void PutBytes(const void* bytes, size_t count);
  // A zero-padded text field of `width` bytes holding at most width - 1 characters, so that
  // the field always ends in a zero.
  void PutText(const std::string& text, size_t width);
  // Leaves `count` bytes at zero.
  void Skip(size_t count);

  const uint8_t* Data() const { return bytes_.data(); }
  size_t Length() const { return variable_ ? position_ : bytes_.size(); }

 private:
  uint8_t* Reserve(size_t count);

  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
  bool variable_ = false;
};
