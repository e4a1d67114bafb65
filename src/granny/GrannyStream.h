#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ByteReader.h"

// One Granny file in memory, read through a bounds-checked cursor. A read past the end logs
// "file corrupt?" with the file's name and yields 0 without moving, and the next read is
// checked on its own: the reader may go back to its node records after a bad data read.
class GrannyStream {
 public:
  GrannyStream(std::vector<uint8_t> bytes, std::string name);
  GrannyStream(const GrannyStream&) = delete;
  GrannyStream& operator=(const GrannyStream&) = delete;

  // The whole file in one read; null when it cannot be read.
  static std::unique_ptr<GrannyStream> FromFile(const std::string& path);

  // Moves to the position when it lies inside the file; otherwise logs and stays.
  bool seekg(size_t position);
  uint32_t readDword();
  float readFloat();
  void get(char& byte);

  size_t tellg() const { return reader_.Pos(); }
  size_t size() const { return reader_.Size(); }
  const std::string& name() const { return name_; }

 private:
  // True when n bytes are left at the position; otherwise logs the operation.
  bool Readable(size_t n, const char* operation) const;

  std::vector<uint8_t> bytes_;
  ByteReader reader_;
  std::string name_;
};
