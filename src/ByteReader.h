#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The one cursor through which bytes from game files and from the server are read.
// A read past the end yields zeros and sets a sticky failure flag; callers read a whole
// record and check Failed() once, then report the record with FailOffset().
// Data files are little-endian, the wire is big-endian: the BE reads are for packets.
class ByteReader {
 public:
  ByteReader(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0) {}
  explicit ByteReader(const std::vector<uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}

  uint8_t U8();
  int8_t S8() { return static_cast<int8_t>(U8()); }
  uint16_t U16();
  int16_t S16() { return static_cast<int16_t>(U16()); }
  uint32_t U32();
  int32_t S32() { return static_cast<int32_t>(U32()); }
  float F32();
  uint16_t U16BE();
  int16_t S16BE() { return static_cast<int16_t>(U16BE()); }
  uint32_t U32BE();
  int32_t S32BE() { return static_cast<int32_t>(U32BE()); }

  // Copies n bytes; on a short read copies nothing, zero-fills and fails.
  bool Read(void* out, size_t n);
  // A fixed-width text field: n bytes are consumed, the text ends at the first NUL.
  std::string FixedString(size_t n);
  void Skip(size_t n);
  // Moves to an absolute position; a position past the end fails.
  bool Seek(size_t position);

  bool Has(size_t n) const { return !failed_ && n <= size_ - pos_; }
  size_t Pos() const { return pos_; }
  size_t Size() const { return size_; }
  size_t Remaining() const { return size_ - pos_; }
  const uint8_t* Here() const { return data_ + pos_; }
  bool Failed() const { return failed_; }
  // Where the first failed read began.
  size_t FailOffset() const { return failOffset_; }

 private:
  bool Take(size_t n);

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool failed_ = false;
  size_t failOffset_ = 0;
};
