#pragma once

#include <cstddef>
#include <cstdint>

// Decoder of the Huffman-coded server stream. Its state survives from one call to the next, so
// a code may begin at the end of one receive and end in the next, at any bit.
class DecompressingCopier {
 public:
  // Decodes `input` into `output` until the input is used up or `outputCount` bytes are
  // written. On return `outputCount` holds the bytes written and `inputCount` the input bytes
  // taken. When the output is full the decoder stops before the symbol that does not fit, so
  // the next call goes on with that symbol and nothing is lost.
  void Copy(uint8_t* output, size_t& outputCount, const uint8_t* input, size_t& inputCount);

 private:
  // The bits taken and not yet decoded, first bit in the top bit, and how many they are: the
  // rest of the last byte taken, after the start of a code that a call could not finish.
  uint64_t bits_ = 0;
  int bitCount_ = 0;
  // Part of those bits has been read as the start of a code: even without room for a byte the
  // next call reads on to the end of that code, to find whether it is the flush.
  bool inCode_ = false;
};
