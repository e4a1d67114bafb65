#include "net/DecompressingCopier.h"

#include "net/HuffmanBitStream.h"
#include "net/HuffmanChains.h"

namespace {

// The last bytes of the input or of the room, one symbol at a time. Returns whether a code
// is left begun: the input ended inside it.
bool DecodeTail(const HuffmanTable& table, HuffmanBitStream& in, uint8_t*& out, uint8_t* outEnd) {
  for (;;) {
    if (out == outEnd) {
      in.GiveBack(0);
      return false;
    }
    in.Refill();
    if (table.firstBits[in.Index()] > in.Count()) return in.Count() > 0;  // every byte is loaded and read
    out += DecodeHuffmanSymbol(table, in, out);
  }
}

// No room, but a code was begun: it is read to its end. A flush is taken; a byte waits with
// its code read up to the last bit, which stays unread for the next call.
bool EndCodeWithoutRoom(const HuffmanTable& table, HuffmanBitStream& in) {
  in.Refill();
  const unsigned index = in.Index();
  if (table.firstBits[index] > in.Count()) return true;
  if (!table.IsFlush(index)) {
    in.GiveBack(table.firstBits[index]);
    return true;
  }
  in.DropFlush(table.flushBits);
  in.GiveBack(0);
  return false;
}

}  // namespace

void DecompressingCopier::Copy(uint8_t* output, size_t& outputCount, const uint8_t* input, size_t& inputCount) {
  const HuffmanTable& table = ServerHuffmanTable();
  HuffmanBitStream in(bits_, bitCount_, input, inputCount);
  uint8_t* out = output;
  uint8_t* const outEnd = output + outputCount;
  if (out == outEnd && inCode_) {
    inCode_ = EndCodeWithoutRoom(table, in);
  } else {
    DecodeHuffmanChains(table, in, out, outEnd);
    DecodeHuffmanFast(table, in, out, outEnd, input + inputCount);
    inCode_ = DecodeTail(table, in, out, outEnd);
  }
  outputCount = static_cast<size_t>(out - output);
  inputCount = in.Taken();
  bits_ = in.Kept();
  bitCount_ = in.Count();
}
