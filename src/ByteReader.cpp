/*
 * Takes numbers of either byte order, raw bytes and fixed-length text from a byte range, moving a
 * position forward. Each read first asks Take for its bytes; one that does not fit yields zeros or
 * an empty string and leaves the position alone. A caller can therefore read a whole record and
 * check for failure once.
 */
#include "ByteReader.h"

#include <cstring>

bool ByteReader::Take(size_t n) {
  if (Has(n)) return true;
  // Only the first failure sets the offset, so it points at the original cause.
  if (!failed_) {
    failed_ = true;
    failOffset_ = pos_;
  }
  return false;
}

uint8_t ByteReader::U8() {
  if (!Take(1)) return 0;
  return data_[pos_++];
}

uint16_t ByteReader::U16() {
  if (!Take(2)) return 0;
  uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

uint32_t ByteReader::U32() {
  if (!Take(4)) return 0;
  uint32_t v = static_cast<uint32_t>(data_[pos_]) | (static_cast<uint32_t>(data_[pos_ + 1]) << 8) |
               (static_cast<uint32_t>(data_[pos_ + 2]) << 16) | (static_cast<uint32_t>(data_[pos_ + 3]) << 24);
  pos_ += 4;
  return v;
}

float ByteReader::F32() {
  uint32_t bits = U32();
  float v;
  memcpy(&v, &bits, sizeof(v));
  return v;
}

uint16_t ByteReader::U16BE() {
  if (!Take(2)) return 0;
  uint16_t v = static_cast<uint16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
  pos_ += 2;
  return v;
}

uint32_t ByteReader::U32BE() {
  if (!Take(4)) return 0;
  uint32_t v = (static_cast<uint32_t>(data_[pos_]) << 24) | (static_cast<uint32_t>(data_[pos_ + 1]) << 16) |
               (static_cast<uint32_t>(data_[pos_ + 2]) << 8) | static_cast<uint32_t>(data_[pos_ + 3]);
  pos_ += 4;
  return v;
}

bool ByteReader::Read(void* out, size_t n) {
  if (!Take(n)) {
    if (n) memset(out, 0, n);
    return false;
  }
  if (n) memcpy(out, data_ + pos_, n);
  pos_ += n;
  return true;
}

std::string ByteReader::FixedString(size_t n) {
  if (!Take(n)) return std::string();
  const char* start = reinterpret_cast<const char*>(data_ + pos_);
  pos_ += n;
  // The text ends at the first zero byte, yet the position has moved by all n.
  return std::string(start, strnlen(start, n));
}

void ByteReader::Skip(size_t n) {
  if (Take(n)) pos_ += n;
}

bool ByteReader::Seek(size_t position) {
  if (failed_) return false;
  // Seeking to exactly size_ is allowed; beyond it, the rejected target becomes the failure
  // offset.
  if (position > size_) {
    failed_ = true;
    failOffset_ = position;
    return false;
  }
  pos_ = position;
  return true;
}
