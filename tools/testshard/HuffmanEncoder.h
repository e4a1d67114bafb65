#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testshard {

// Codes `bytes` as the server stream does, ends them with the flush code and pads the last
// byte with zero bits. The code table is the client's own.
std::vector<uint8_t> HuffmanCompress(const uint8_t* bytes, size_t count);

inline std::vector<uint8_t> HuffmanCompress(const std::vector<uint8_t>& bytes) {
  return HuffmanCompress(bytes.data(), bytes.size());
}

}  // namespace testshard
