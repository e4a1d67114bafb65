#pragma once

#include <cstdint>
#include <string>

#include "BinaryFile.h"

class ByteReader;

// One record of an index file: where the data of an id lies in its data file.
struct IndexEntry {
  static constexpr uint32_t kSize = 12;

  int32_t offset = -1;  // -1: the id has no data
  int32_t length = 0;
  int32_t extra = 0;    // the data file's own meaning (gump size, texture-map size, ...)

  bool IsAbsent() const { return offset == -1; }
  static IndexEntry Read(ByteReader& reader);
};

// An index file held open and read one 12-byte record at a time. Entry N lies at N * 12;
// the file holds size / 12 entries, trailing bytes are ignored.
class cIndexFile {
 public:
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  int32_t Count() const { return count_; }
  const std::string& Path() const { return file_.Path(); }

  // False for an id outside 0..Count()-1 (or a failed read); entry then stays absent.
  bool Read(int32_t id, IndexEntry& entry);

 private:
  BinaryFile file_;
  int32_t count_ = 0;
};
