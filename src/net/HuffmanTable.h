#pragma once

#include <array>
#include <cstdint>

#include "net/HuffmanCode.h"

// The decoder looks at the next kHuffmanWindowBits bits of the stream at once: more than the
// longest code (11 bits), so that every code is decoded by one lookup and the short, frequent
// ones several at a time. Each lookup waits on the bits that the one before it took, so the
// symbols a lookup yields set the pace: 15 bits yield more than 13 or 14, and keep the bits
// that the wait is on (32 KiB) in a first-level cache, which 16 bits would not: they decode
// the benchmark's stream a tenth faster, but a stream of varied bytes a fifth slower.
inline constexpr int kHuffmanWindowBits = 15;
inline constexpr int kHuffmanWindows = 1 << kHuffmanWindowBits;

// What one window of the stream decodes to: the byte codes that lie wholly inside it, up to
// seven and up to a flush. Eight bytes, so that the decoder stores the symbols with one
// eight-byte write and finds their count in the same load.
struct HuffmanWindow {
  uint8_t symbols[7];  // the bytes decoded, first first
  uint8_t count;       // how many; 0 when the window begins with the flush
};
static_assert(sizeof(HuffmanWindow) == 8, "the decoder copies a window's symbols as eight bytes");

// The bits that each window's symbols take are kept apart, so that the next lookup waits on
// a one-byte load of its own and not on the address of a whole entry. A window that begins
// with the flush takes none: the decoder's straight path stands still on it and takes the
// flush and its padding once per refill, so that no lookup needs a test of its own for it.
// The length of each window's first code serves the decoding one symbol at a time.
struct HuffmanTable {
  std::array<uint8_t, kHuffmanWindows> bits;
  std::array<HuffmanWindow, kHuffmanWindows> windows;
  std::array<uint8_t, kHuffmanWindows> firstBits;
  uint8_t flushBits;

  bool IsFlush(unsigned window) const { return bits[window] == 0; }
};

// Builds the table of `codes` (kHuffmanSymbolCount of them, the flush last). Throws when they
// are not a complete prefix code, or a code is longer than the window, or the flush leaves no
// room in it for a byte of padding.
HuffmanTable BuildHuffmanTable(const HuffmanCode* codes);

// The table of the server stream's code, built on first use.
const HuffmanTable& ServerHuffmanTable();
