#pragma once

#include <cstddef>
#include <cstdint>

// Decoder of the Huffman-coded server stream. Its state survives from one call to the next, so
// a code may begin at the end of one receive and end in the next.
class DecompressingCopier {
 public:
  // Decodes `input` into `output` until the input is used up or `outputCount` bytes are
  // written. On return `outputCount` holds the bytes written and `inputCount` the input bytes
  // taken. When the output is full the decoder stops before the symbol that does not fit, so
  // the next call goes on with that symbol and nothing is lost.
  void Copy(uint8_t* output, size_t& outputCount, const uint8_t* input, size_t& inputCount);

 private:
  uint8_t byte_ = 0;
  uint8_t mask_ = 0;
  int bitsUsed_ = 8;  // 8: the next input byte is to be taken
  int node_ = 0;      // 0: the root, between two symbols
};
