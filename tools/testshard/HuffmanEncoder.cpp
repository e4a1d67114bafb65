/*
 * Packs the variable-length codes of the input bytes into whole bytes, highest bit first, through
 * a buffer that carries a partly filled byte over from one code to the next.
 */
#include "testshard/HuffmanEncoder.h"

#include "net/HuffmanCode.h"

namespace testshard {

namespace {

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

  void Put(const HuffmanCode& code) {
    for (int bit = code.bits - 1; bit >= 0; --bit) {
      pending_ = static_cast<uint8_t>(pending_ << 1 | ((code.value >> bit) & 1));
      if (++count_ == 8) {
        out_.push_back(pending_);
        // pending_ needs no reset: the next eight shifts push the old bits out.
        count_ = 0;
      }
    }
  }

  void Pad() {
    if (count_ == 0) return;
    // With 3 bits waiting, the shift by 5 moves them to the top and drops older bits.
    out_.push_back(static_cast<uint8_t>(pending_ << (8 - count_)));
    count_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint8_t pending_ = 0;
  int count_ = 0;
};

}  // namespace

std::vector<uint8_t> HuffmanCompress(const uint8_t* bytes, size_t count) {
  std::vector<uint8_t> out;
  out.reserve(count + count / 2 + 1);
  BitWriter writer(out);
  for (size_t i = 0; i < count; ++i) writer.Put(kHuffmanCodes[bytes[i]]);
  writer.Put(kHuffmanCodes[kHuffmanFlushSymbol]);
  writer.Pad();
  return out;
}

}  // namespace testshard
