#pragma once

#include <cstddef>
#include <cstdint>

namespace testshard {

// The server stream's decoder done the plain way: down the code tree one bit at a time. It is
// the reference that the client's table decoder is checked against and timed beside; it takes
// the same calls and must give the same bytes and counts at every call.
class HuffmanTreeDecoder {
 public:
  void Copy(uint8_t* output, size_t& outputCount, const uint8_t* input, size_t& inputCount);

 private:
  uint8_t byte_ = 0;
  uint8_t mask_ = 0;
  int bitsUsed_ = 8;  // 8: the next input byte is to be taken
  int node_ = 0;      // 0: the root, between two symbols
};

}  // namespace testshard
