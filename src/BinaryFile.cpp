#include "BinaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Opens only a regular file. A folder would report a size of 2^63 - 1 and a FIFO would block
// until a writer comes, so the kind is checked on the opened descriptor, which is opened without
// blocking for that reason and made blocking again for the reads.
FILE* OpenRegularFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  int flags = fcntl(fd, F_GETFL);
  FILE* file = nullptr;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
    file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

}  // namespace

bool BinaryFile::Open(const std::string& path) {
  Close();
  file_ = OpenRegularFile(path);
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
