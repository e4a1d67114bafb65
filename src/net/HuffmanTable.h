#pragma once

#include <array>
#include <cstdint>

#include "net/HuffmanCode.h"

// The decoder looks at the next kHuffmanWindowBits bits of the stream at once: more than the
// longest code (11 bits), so that every code is decoded by one lookup and the short, frequent
// ones several at a time. Each lookup waits on the bits that the one before it took, so the
// symbols a lookup yields set the pace: 15 bits yield more than 13 or 14, and keep the bits
// that the wait is on (32 KiB) in a first-level cache, which 16 bits would not.
inline constexpr int kHuffmanWindowBits = 15;
inline constexpr int kHuffmanWindows = 1 << kHuffmanWindowBits;

// What one window of the stream decodes to: the byte codes that lie wholly inside it, up to
// five and up to a flush, or else the flush that begins it. Eight bytes, so that the decoder
// stores the symbols with one eight-byte write.
struct HuffmanWindow {
  uint8_t symbols[5];  // the bytes decoded, first first
  uint8_t count;       // how many; 0 when the window begins with the flush
  uint8_t firstBits;   // the length of the first code, byte or flush
  uint8_t padMask;     // 7 for the flush, whose byte's other bits are padding; else 0
};
static_assert(sizeof(HuffmanWindow) == 8, "the decoder copies a window's symbols as eight bytes");

// The bits that each window's symbols take are kept apart, so that the next lookup waits on
// a one-byte load of its own and not on the address of a whole entry.
struct HuffmanTable {
  std::array<uint8_t, kHuffmanWindows> bits;
  std::array<HuffmanWindow, kHuffmanWindows> windows;
};

// Builds the table of `codes` (kHuffmanSymbolCount of them, the flush last). Throws when they
// are not a complete prefix code, or a code is longer than the window, or the flush leaves no
// room in it for a byte of padding.
HuffmanTable BuildHuffmanTable(const HuffmanCode* codes);

// The table of the server stream's code, built on first use.
const HuffmanTable& ServerHuffmanTable();
