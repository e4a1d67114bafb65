#include "BinaryFile.h"

#include <utility>

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), size_(std::exchange(other.size_, 0)), path_(std::move(other.path_)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    size_ = std::exchange(other.size_, 0);
    path_ = std::move(other.path_);
  }
  return *this;
}

bool BinaryFile::Open(const std::string& path) {
  Close();
  file_ = fopen(path.c_str(), "rb");
  if (!file_) return false;
  if (fseeko(file_, 0, SEEK_END) != 0) {
    Close();
    return false;
  }
  off_t end = ftello(file_);
  if (end < 0) {
    Close();
    return false;
  }
  size_ = static_cast<uint64_t>(end);
  path_ = path;
  return true;
}

void BinaryFile::Close() {
  if (file_) fclose(file_);
  file_ = nullptr;
  size_ = 0;
  path_.clear();
}

bool BinaryFile::ReadAt(uint64_t offset, uint64_t length, std::vector<uint8_t>& out) {
  out.clear();
  if (!file_ || offset > size_ || length > size_ - offset) return false;
  if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  out.resize(static_cast<size_t>(length));
  if (length && fread(out.data(), 1, out.size(), file_) != out.size()) {
    out.clear();
    return false;
  }
  return true;
}

bool BinaryFile::ReadAll(const std::string& path, std::vector<uint8_t>& out) {
  BinaryFile file;
  return file.Open(path) && file.ReadAt(0, file.Size(), out);
}
