#include "testshard/ClientRecord.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace testshard {

namespace {

struct PasswordField {
  uint8_t id;
  size_t offset;
};
constexpr PasswordField kPasswordFields[] = {{0x80, 31}, {0x91, 35}, {0x5D, 35}};
constexpr size_t kPasswordWidth = 30;

}  // namespace

std::string RecordLine(const ClientPacket& packet) {
  std::vector<uint8_t> bytes = packet.bytes;
  for (const PasswordField& field : kPasswordFields) {
    if (packet.Id() != field.id) continue;
    for (size_t i = field.offset; i < field.offset + kPasswordWidth && i < bytes.size(); ++i) bytes[i] = 0;
  }
  std::string line;
  char pair[4];
  for (uint8_t byte : bytes) {
    snprintf(pair, sizeof(pair), line.empty() ? "%02X" : " %02X", byte);
    line += pair;
  }
  return line;
}

bool RecordFile::Open(const std::string& path) {
  file_ = fopen(path.c_str(), "w");
  return file_ != nullptr;
}

RecordFile::~RecordFile() {
  if (file_) fclose(file_);
}

void RecordFile::Write(const ClientPacket& packet) {
  if (!file_) return;
  fprintf(file_, "%s\n", RecordLine(packet).c_str());
  fflush(file_);
}

bool ReadRecord(const std::string& path, std::vector<ClientPacket>* packets, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  packets->clear();
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::istringstream pairs(line);
    ClientPacket packet;
    for (std::string pair; pairs >> pair;) {
      if (pair.size() != 2 || !isxdigit(static_cast<unsigned char>(pair[0])) ||
          !isxdigit(static_cast<unsigned char>(pair[1]))) {
        *error = path + ":" + std::to_string(number) + ": not a byte: " + pair;
        return false;
      }
      packet.bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
    }
    if (packet.bytes.empty()) {
      *error = path + ":" + std::to_string(number) + ": an empty line";
      return false;
    }
    packets->push_back(std::move(packet));
  }
  return true;
}

}  // namespace testshard
