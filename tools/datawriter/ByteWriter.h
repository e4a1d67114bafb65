#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// Builds the little-endian bytes of a game data file.
class ByteWriter {
 public:
  void U8(uint8_t value) { bytes_.push_back(value); }
  void U16(uint16_t value);
  void S16(int16_t value) { U16(static_cast<uint16_t>(value)); }
  void U32(uint32_t value);
  void S32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void F32(float value);
  void Bytes(const std::vector<uint8_t>& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  // Exactly n bytes: the text cut or padded with NULs.
  void FixedString(const std::string& text, size_t n);

  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Data() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Writes the bytes as the whole file; false when it cannot be written.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace datawriter
