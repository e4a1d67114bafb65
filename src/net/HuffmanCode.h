#pragma once

#include <cstdint>

// The Huffman code of the server-to-client stream: one code for each byte value and one for
// the flush symbol that ends a batch of packets. Codes are written first bit first, and the
// first bit is the most significant bit of `value`. The decoder of the client and the encoder
// of the test shard both read this one table.
struct HuffmanCode {
  uint8_t bits;
  uint16_t value;
};

inline constexpr int kHuffmanFlushSymbol = 256;
inline constexpr int kHuffmanSymbolCount = 257;

extern const HuffmanCode kHuffmanCodes[kHuffmanSymbolCount];
