#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A game data file opened for reading ranges of it. Every range is checked against the
// file's size before anything is allocated, so a damaged index can never make us read
// outside the file or allocate what the file does not hold.
class BinaryFile {
 public:
  BinaryFile() = default;
  ~BinaryFile() { Close(); }
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  BinaryFile(BinaryFile&& other) noexcept;
  BinaryFile& operator=(BinaryFile&& other) noexcept;

  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  uint64_t Size() const { return size_; }
  const std::string& Path() const { return path_; }

  // Reads [offset, offset + length) into out; false (out empty) when the range is not wholly in the file.
  bool ReadAt(uint64_t offset, uint64_t length, std::vector<uint8_t>& out);

  // The whole file at once; false when it cannot be opened or read.
  static bool ReadAll(const std::string& path, std::vector<uint8_t>& out);

 private:
  FILE* file_ = nullptr;
  uint64_t size_ = 0;
  std::string path_;
};
