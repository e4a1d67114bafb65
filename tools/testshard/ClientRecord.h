#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "testshard/TestShard.h"

// The record of what a client sent to the shard, for the tests that drive the program from
// outside: one line per packet, in the order the shard read them,
//
//   ID LENGTH NAME FIELD=VALUE ...
//
// ID is the packet id in two hex digits, LENGTH its length in bytes (decimal), NAME a word for
// what the packet asks ("walk", "speech", ...) followed by its fields; a packet the record does
// not decode is a "packet" with its bytes, in hex, as `bytes`. Numbers are decimal, serials and
// keys 0x and eight hex digits; texts stand in double quotes, with \" and \\ for those two and
// \xNN or \uNNNN for anything outside printable ASCII. For example:
//
//   02 7 walk direction=2 run=0 sequence=1
//   AD 24 speech mode=0 hue=100 font=3 language="ENU" text="hello"
//
// Passwords never reach the record: the fields that hold them are left out.
namespace testshard {

std::string RecordLine(const ClientPacket& packet);

class RecordFile {
 public:
  // Opens (truncates) the file; false when it cannot be written.
  bool Open(const std::string& path);
  ~RecordFile();
  // Appends the packet's line and flushes it, so the record can be read while the shard runs;
  // nothing when no file is open.
  void Write(const ClientPacket& packet);

 private:
  FILE* file_ = nullptr;
};

// A line of the record read back, its texts unquoted.
struct RecordEntry {
  int id = 0;
  size_t length = 0;
  std::string name;
  std::map<std::string, std::string> fields;
};

// The entry of a line; false when the line is not one.
bool ParseRecordLine(const std::string& line, RecordEntry* entry);
// The entries of a record file; false with the reason when it cannot be read or a line is not
// an entry.
bool ReadRecord(const std::string& path, std::vector<RecordEntry>* entries, std::string* error);

}  // namespace testshard
