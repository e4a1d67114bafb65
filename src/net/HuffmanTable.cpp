#include "net/HuffmanTable.h"

#include <string>

#include "Exceptions.h"

namespace {

constexpr uint16_t kNoSymbol = 0xFFFF;

// The first code of every window: its symbol and length.
struct FirstCode {
  uint16_t symbol = kNoSymbol;
  uint8_t bits = 0;
};

using FirstCodes = std::array<FirstCode, kHuffmanWindows>;

// Each code owns the windows that begin with it. A window owned twice means one code is the
// prefix of another; a window owned by none, a bit pattern that no code decodes.
FirstCodes BuildFirstCodes(const HuffmanCode* codes) {
  FirstCodes first;
  for (int symbol = 0; symbol < kHuffmanSymbolCount; ++symbol) {
    const HuffmanCode& code = codes[symbol];
    if (code.bits == 0 || code.bits > kHuffmanWindowBits || code.value >> code.bits != 0) {
      THROWEXCEPTION("Huffman code table: the code of symbol " + std::to_string(symbol) +
                     " is empty, wider than its length or longer than the decoder's window");
    }
    if (symbol == kHuffmanFlushSymbol && code.bits + 7 > kHuffmanWindowBits) {
      THROWEXCEPTION("Huffman code table has a flush code too long for the decoder");
    }
    const int spread = kHuffmanWindowBits - code.bits;
    for (int window = code.value << spread; window < (code.value + 1) << spread; ++window) {
      if (first[window].symbol != kNoSymbol) THROWEXCEPTION("Huffman code table is not a prefix code");
      first[window] = {static_cast<uint16_t>(symbol), code.bits};
    }
  }
  for (const FirstCode& code : first) {
    if (code.symbol == kNoSymbol) THROWEXCEPTION("Huffman code table is incomplete");
  }
  return first;
}

// A code that begins `used` bits into the window is known when it ends inside the window: the
// bits past the window, read as zeros, cannot change a code that is already complete. A
// window that begins with the flush decodes nothing and takes no bits.
int DecodeWindow(const FirstCodes& first, int window, HuffmanWindow& decoded) {
  decoded = HuffmanWindow{};
  int used = 0;
  while (decoded.count < sizeof(decoded.symbols)) {
    const FirstCode& code = first[(window << used) & (kHuffmanWindows - 1)];
    if (code.symbol == kHuffmanFlushSymbol || code.bits > kHuffmanWindowBits - used) break;
    decoded.symbols[decoded.count++] = static_cast<uint8_t>(code.symbol);
    used += code.bits;
  }
  return used;
}

}  // namespace

HuffmanTable BuildHuffmanTable(const HuffmanCode* codes) {
  const FirstCodes first = BuildFirstCodes(codes);
  HuffmanTable table;
  for (int window = 0; window < kHuffmanWindows; ++window) {
    table.bits[window] = static_cast<uint8_t>(DecodeWindow(first, window, table.windows[window]));
    table.firstBits[window] = first[window].bits;
  }
  table.flushBits = codes[kHuffmanFlushSymbol].bits;
  return table;
}

const HuffmanTable& ServerHuffmanTable() {
  static const HuffmanTable table = BuildHuffmanTable(kHuffmanCodes);
  return table;
}
