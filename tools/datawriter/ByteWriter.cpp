/*
 * Appends numbers low byte first to a growing vector, whatever the host's own byte order, and
 * saves such a vector as a file.
 */
#include "datawriter/ByteWriter.h"

#include <cstdio>
#include <cstring>

namespace datawriter {

void ByteWriter::U16(uint16_t value) {
  bytes_.push_back(static_cast<uint8_t>(value));
  bytes_.push_back(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::U32(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(value >> shift));
}

void ByteWriter::F32(float value) {
  uint32_t bits;
  memcpy(&bits, &value, sizeof(bits));
  U32(bits);
}

void ByteWriter::FixedString(const std::string& text, size_t n) {
  for (size_t i = 0; i < n; ++i) bytes_.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose runs before `written` is tested, so the file is closed even after a short write, and
  // bytes that fail to flush also give false.
  return fclose(file) == 0 && written;
}

}  // namespace datawriter
