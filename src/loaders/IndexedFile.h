#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BinaryFile.h"
#include "loaders/IndexFile.h"

// Where the bytes of one entry lie: in the data file of the pair, or in verdata.mul.
struct EntryLocation {
  BinaryFile* file = nullptr;
  IndexEntry entry;
};

// A data file and its index, both held open from Init until the data are freed, with the
// entry lookup that every image reader shares: ids outside the index are absent, a patch from
// verdata.mul wins over the index, and an offset of -1 from either is absent.
class cIndexedFile {
 public:
  static constexpr int32_t kNotPatched = -1;

  // patchFileId: the file id of this data file's records in verdata.mul, or kNotPatched.
  explicit cIndexedFile(int32_t patchFileId) : patchFileId_(patchFileId) {}

  // Opens both files, or throws cException `failure` followed by the path of the first that does
  // not open; nothing then stays open.
  void Open(const std::string& dataPath, const std::string& indexPath, const std::string& failure);
  void Close();
  bool IsOpen() const { return data_.IsOpen() && index_.IsOpen(); }
  int32_t Count() const { return index_.Count(); }

  // False for an absent id.
  bool Find(int32_t id, EntryLocation& where);
  // `length` bytes from the entry's offset on; false when they are not all inside its file.
  static bool Read(const EntryLocation& where, uint64_t length, std::vector<uint8_t>& out);
  // The entry's own length of bytes, checked the same way.
  static bool ReadEntry(const EntryLocation& where, std::vector<uint8_t>& out);
  // One log line naming the file and the id of an entry that cannot be decoded.
  static void LogDamaged(const EntryLocation& where, int32_t id, const std::string& reason);

 private:
  int32_t patchFileId_;
  BinaryFile data_;
  cIndexFile index_;
};
