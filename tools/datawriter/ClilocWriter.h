#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace datawriter {

// A localised message table (cliloc.<language>): a 6-byte header, then one record per message,
// {i32 number, u8 flag, u16 length, the UTF-8 text}, in the order added.
class ClilocWriter {
 public:
  void Add(int32_t number, const std::string& utf8) { messages_.emplace_back(number, utf8); }
  std::vector<uint8_t> Bytes() const;
  bool Write(const std::string& path) const;

 private:
  std::vector<std::pair<int32_t, std::string>> messages_;
};

}  // namespace datawriter
