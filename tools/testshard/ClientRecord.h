#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "testshard/TestShard.h"

// The record of what a client sent to the shard, one packet a line in the order the shard read
// them, its bytes in hex pairs ("80 61 63 ..."), for a test that drives the program from
// outside. Passwords never reach the file: the password fields of the account login 0x80, the
// game login 0x91 and the character choice 0x5D are written as zeros.
namespace testshard {

std::string RecordLine(const ClientPacket& packet);

class RecordFile {
 public:
  // Opens (truncates) the file; false when it cannot be written.
  bool Open(const std::string& path);
  ~RecordFile();
  // Appends the packet's line and flushes it, so the record can be read while the shard runs.
  void Write(const ClientPacket& packet);

 private:
  FILE* file_ = nullptr;
};

// The packets of a record file; false with the reason when it cannot be read or a line is not
// a packet.
bool ReadRecord(const std::string& path, std::vector<ClientPacket>* packets, std::string* error);

}  // namespace testshard
