#include "net/DecompressingCopier.h"

#include <cstring>

#include "net/HuffmanTable.h"

namespace {

// The bits of one call: those the decoder kept from the last call, then the input. Bytes are
// loaded ahead of need; what is not needed is given back before the call returns, so the input
// taken is exactly what a reader going bit by bit would have taken.
class BitStream {
 public:
  BitStream(uint64_t bits, int count, const uint8_t* input, size_t inputCount)
      : window_(bits), count_(count), start_(input), next_(input), end_(input + inputCount) {}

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
  int Count() const { return count_; }

  void Drop(int bits) {
    window_ <<= bits;
    count_ -= bits;
  }

  // Takes the first code of `window`; after a flush the rest of its byte too. The bits
  // counted always end at the end of a byte of the stream, so what is left of the flush's
  // byte is the count modulo 8.
  void DropFirstCode(const HuffmanWindow& window) {
    Drop(window.firstBits + ((count_ - window.firstBits) & window.padMask));
  }

  // Returns the whole bytes beyond the first `keep` bits. They are all of this call: the bits
  // kept from the last one are at most a code and the rest of its last byte.
  void GiveBack(int keep) {
    const int bytes = (count_ - keep) >> 3;
    next_ -= bytes;
    count_ -= 8 * bytes;
  }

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
  int count_;        // how many of them are the stream's
  const uint8_t* const start_;
  const uint8_t* next_;
  const uint8_t* const end_;
};

// The bulk of a call: three lookups per refill, each taking at most the window's bits (a flush
// with its padding too), and one eight-byte store each, advancing at most five bytes; while
// there are eight input bytes to load and room for the three stores. A flush, rare, leaves the straight
// path, whose next lookup then waits only for the length of the last.
void DecodeFast(const HuffmanTable& table, BitStream& in, uint8_t*& out, uint8_t* outEnd) {
  constexpr int kLookups = 3;
  static_assert(kLookups * kHuffmanWindowBits <= 56, "a refill leaves at least 56 bits");
  while (in.CanRefillFast() && outEnd - out >= (kLookups - 1) * 5 + 8) {
    in.RefillFast();
    for (int i = 0; i < kLookups; ++i) {
      const unsigned index = in.Index();
      const HuffmanWindow& window = table.windows[index];
      memcpy(out, &window, sizeof(window));
      out += window.count;
      if (__builtin_expect(window.padMask != 0, 0)) {
        in.DropFirstCode(window);
      } else {
        in.Drop(table.bits[index]);
      }
    }
  }
}

// The last bytes of the input or of the room, one symbol at a time. Returns whether a code
// is left begun: the input ended inside it.
bool DecodeTail(const HuffmanTable& table, BitStream& in, uint8_t*& out, uint8_t* outEnd) {
  for (;;) {
    if (out == outEnd) {
      in.GiveBack(0);
      return false;
    }
    in.Refill();
    const HuffmanWindow& window = table.windows[in.Index()];
    if (window.firstBits > in.Count()) return in.Count() > 0;  // every byte is loaded and read
    if (window.count > 0) *out++ = window.symbols[0];
    in.DropFirstCode(window);
  }
}

// No room, but a code was begun: it is read to its end. A flush is taken; a byte waits with
// its code read up to the last bit, which stays unread for the next call.
bool EndCodeWithoutRoom(const HuffmanTable& table, BitStream& in) {
  in.Refill();
  const HuffmanWindow& window = table.windows[in.Index()];
  if (window.firstBits > in.Count()) return true;
  if (window.count > 0) {
    in.GiveBack(window.firstBits);
    return true;
  }
  in.DropFirstCode(window);
  in.GiveBack(0);
  return false;
}

}  // namespace

void DecompressingCopier::Copy(uint8_t* output, size_t& outputCount, const uint8_t* input, size_t& inputCount) {
  const HuffmanTable& table = ServerHuffmanTable();
  BitStream in(bits_, bitCount_, input, inputCount);
  uint8_t* out = output;
  uint8_t* const outEnd = output + outputCount;
  if (out == outEnd && inCode_) {
    inCode_ = EndCodeWithoutRoom(table, in);
  } else {
    DecodeFast(table, in, out, outEnd);
    inCode_ = DecodeTail(table, in, out, outEnd);
  }
  outputCount = static_cast<size_t>(out - output);
  inputCount = in.Taken();
  bits_ = in.Kept();
  bitCount_ = in.Count();
}
