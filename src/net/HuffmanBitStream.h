#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/HuffmanTable.h"

// The bits of one call of the decoder: those it kept from the last call, then the input. Bytes
// are loaded ahead of need; what is not needed is given back before the call returns, so the
// input taken is exactly what a reader going bit by bit would have taken.
class HuffmanBitStream {
 public:
  HuffmanBitStream(uint64_t bits, int count, const uint8_t* input, size_t inputCount)
      : window_(bits), count_(count), start_(input), next_(input), end_(input + inputCount) {}

  // The same input read from its byte `from` on, as if every bit before it were taken.
  HuffmanBitStream(const HuffmanBitStream& stream, const uint8_t* from)
      : window_(0), count_(0), start_(stream.start_), next_(from), end_(stream.end_) {}

  // Eight bytes at a time, leaving 56 to 63 bits in the window. Bits below the count are the
  // stream's own next bits, so loading them again changes nothing.
  void RefillFast() {
    uint64_t bytes;
    memcpy(&bytes, next_, sizeof(bytes));
    window_ |= BigEndian(bytes) >> count_;
    next_ += (63 - count_) >> 3;
    count_ |= 56;
  }
  bool CanRefillFast() const { return end_ - next_ >= 8; }

  void Refill() {
    while (count_ <= 56 && next_ < end_) {
      window_ |= static_cast<uint64_t>(*next_++) << (56 - count_);
      count_ += 8;
    }
  }

  // The window that the next bits begin.
  unsigned Index() const { return static_cast<unsigned>(window_ >> (64 - kHuffmanWindowBits)); }
  int Count() const { return static_cast<int>(count_); }

  void Drop(unsigned bits) {
    window_ <<= bits;
    count_ -= bits;
  }

  // Takes a flush of `bits` bits and the rest of its byte, padding. The bits counted always
  // end at the end of a byte of the stream, so what is left of the flush's byte is the count
  // modulo 8.
  void DropFlush(int bits) { Drop(bits + ((count_ - bits) & 7)); }

  // Returns the whole bytes beyond the first `keep` bits. They are all of this call: the bits
  // kept from the last one are at most a code and the rest of its last byte.
  void GiveBack(int keep) {
    const ptrdiff_t bytes = (count_ - keep) >> 3;
    next_ -= bytes;
    count_ -= 8 * bytes;
  }

  // The next bit, counted in bits from the start of the input: below 0 while the bits kept
  // from the last call last.
  ptrdiff_t Position() const { return (next_ - start_) * 8 - count_; }
  const uint8_t* Next() const { return next_; }
  size_t Left() const { return static_cast<size_t>(end_ - next_); }
  const uint8_t* End() const { return end_; }
  size_t Taken() const { return static_cast<size_t>(next_ - start_); }
  uint64_t Kept() const { return count_ == 0 ? 0 : window_ & ~(~uint64_t{0} >> count_); }

 private:
  static uint64_t BigEndian(uint64_t bytes) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return __builtin_bswap64(bytes);
#else
    return bytes;
#endif
  }

  uint64_t window_;  // the next bits, first bit in the top bit
  ptrdiff_t count_;  // how many of them are the stream's; as wide as a pointer, to add to one
  const uint8_t* start_;
  const uint8_t* next_;
  const uint8_t* end_;
};

// The decoding loops refill once for three lookups, each taking at most the window's bits
// and storing eight bytes while advancing at most seven. All 64 bits of the window are the
// stream's after a refill, and the lookups of a refill leave a window's worth of them on top:
// so the first lookup of the next refill reads its window before the refill's bytes come in,
// and does not wait on them. A flush that the lookups stood still on is taken before the
// first lookup, and the stream refilled again, for both to hold after it too.
inline constexpr int kHuffmanLookupsPerRefill = 3;
inline constexpr ptrdiff_t kHuffmanRoomPerRefill = (kHuffmanLookupsPerRefill - 1) * 7 + 8;
static_assert((kHuffmanLookupsPerRefill + 1) * kHuffmanWindowBits <= 64,
              "the lookups of a refill leave the next one's window in the window");

// One lookup, straight-line: its store and count do not wait on a test. The table is read
// before the store, which could be to any byte as far as the compiler knows.
inline void DecodeHuffmanLookup(const HuffmanTable& table, HuffmanBitStream& in, uint8_t*& out, unsigned index) {
  const unsigned bits = table.bits[index];
  const unsigned count = table.windows[index].count;
  uint64_t symbols;
  memcpy(&symbols, &table.windows[index], sizeof(symbols));
  memcpy(out, &symbols, sizeof(symbols));
  out += count;
  in.Drop(bits);
}

// The first lookup of a refill, at the window read before it. A flush, rare, is taken first;
// the test is on the bits that the lookup reads anyway.
inline void DecodeHuffmanLookupAfterFlush(const HuffmanTable& table, HuffmanBitStream& in, uint8_t*& out,
                                          unsigned index) {
  if (__builtin_expect(table.IsFlush(index), 0)) {
    in.DropFlush(table.flushBits);
    in.RefillFast();
    index = in.Index();
  }
  DecodeHuffmanLookup(table, in, out, index);
}

// A refill and its lookups. The stream must have been refilled since any lookups but these,
// so that the first window is the stream's before this refill.
inline void DecodeHuffmanRefill(const HuffmanTable& table, HuffmanBitStream& in, uint8_t*& out) {
  const unsigned index = in.Index();
  in.RefillFast();
  DecodeHuffmanLookupAfterFlush(table, in, out, index);
  for (int i = 1; i < kHuffmanLookupsPerRefill; ++i) DecodeHuffmanLookup(table, in, out, in.Index());
}

// One symbol: returns the bytes it yields, 1 or 0 for the flush. The stream must hold its
// own bits for the whole code.
inline int DecodeHuffmanSymbol(const HuffmanTable& table, HuffmanBitStream& in, uint8_t* out) {
  const unsigned index = in.Index();
  if (table.IsFlush(index)) {
    in.DropFlush(table.flushBits);
    return 0;
  }
  *out = table.windows[index].symbols[0];
  in.Drop(table.firstBits[index]);
  return 1;
}

// How many refills in a row stay inside the input and the room, and go no further than
// needed to load up to `stop`; so that the loops test once for many refills. Each load is of
// eight bytes from at most seven past the byte that the window begins in, and the lookups and
// the flush of one refill move the window on by at most 60 bits, under eight bytes: the loads
// of refill k, counted from 0, end at most 8k + 15 bytes on. Each lookup writes at most seven.
inline ptrdiff_t HuffmanRefillsAhead(const HuffmanBitStream& in, const uint8_t* out, const uint8_t* outEnd,
                                     const uint8_t* stop) {
  constexpr ptrdiff_t kLoaded = 8, kWritten = kHuffmanLookupsPerRefill * 7;
  const ptrdiff_t input = in.End() - in.Next() - static_cast<ptrdiff_t>(sizeof(uint64_t)) - 7;
  const ptrdiff_t room = outEnd - out - kHuffmanRoomPerRefill;
  const ptrdiff_t toStop = stop - in.Next();
  if (input < 0 || room < 0 || toStop <= 0) return 0;
  return std::min({input / kLoaded + 1, room / kWritten + 1, (toStop + kLoaded - 1) / kLoaded});
}

// The bulk of a stretch of one chain of lookups: while there are eight input bytes to load
// before `stop` and room for the stores before `outEnd`. Each run of refills begins with a
// refill of its own, for the first window.
inline void DecodeHuffmanFast(const HuffmanTable& table, HuffmanBitStream& in, uint8_t*& out, uint8_t* outEnd,
                              const uint8_t* stop) {
  while (ptrdiff_t refills = HuffmanRefillsAhead(in, out, outEnd, stop)) {
    in.RefillFast();
    for (; refills > 0; --refills) DecodeHuffmanRefill(table, in, out);
  }
}
