#pragma once

#include "net/HuffmanBitStream.h"

// Decodes the bulk of a long call in rounds of several chains of lookups at once, while the
// input and the room last for a round; `in` and `out` then stand where one chain going from
// the start would have stopped. Each lookup waits on the bits that the one before it took,
// so one chain keeps the processor waiting; chains that start at later bytes do not wait on
// each other. A chain that starts in the middle of a code decodes nonsense at first, but a
// Huffman code falls back into step within a few symbols: once the chain before it reaches a
// bit where this one began a symbol, both decode the same symbols from there, and the output
// of the later chain from that symbol on is taken as it is. Chains that never fall into step
// are dropped, and the chain before them goes on by itself.
void DecodeHuffmanChains(const HuffmanTable& table, HuffmanBitStream& in, uint8_t*& out, uint8_t* outEnd);
