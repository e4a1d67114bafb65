#include "testshard/HuffmanTreeDecoder.h"

#include <array>

#include "Exceptions.h"
#include "net/HuffmanCode.h"

namespace testshard {

namespace {

// Child values: above 0 an inner node, kFlush the flush symbol, otherwise the leaf of byte -v.
constexpr int kFlush = -kHuffmanFlushSymbol;
constexpr int kUnset = 1 << 30;

struct Node {
  int child[2] = {kUnset, kUnset};  // [0] on a 0 bit, [1] on a 1 bit
};

using Tree = std::array<Node, kHuffmanSymbolCount - 1>;

// The tree is grown from the code table, so the encoder and the decoder cannot disagree. The
// table must be a complete prefix code: every bit pattern then leads to a symbol.
Tree BuildTree() {
  Tree tree;
  int nodes = 1;
  for (int symbol = 0; symbol < kHuffmanSymbolCount; ++symbol) {
    const HuffmanCode& code = kHuffmanCodes[symbol];
    int node = 0;
    for (int bit = code.bits - 1; bit > 0; --bit) {
      int& next = tree[node].child[(code.value >> bit) & 1];
      if (next == kUnset && nodes < static_cast<int>(tree.size())) next = nodes++;
      if (next == kUnset || next <= 0) THROWEXCEPTION("Huffman code table is not a prefix code");
      node = next;
    }
    int& leaf = tree[node].child[code.value & 1];
    if (leaf != kUnset) THROWEXCEPTION("Huffman code table is not a prefix code");
    leaf = symbol == kHuffmanFlushSymbol ? kFlush : -symbol;
  }
  for (const Node& node : tree) {
    if (node.child[0] == kUnset || node.child[1] == kUnset) THROWEXCEPTION("Huffman code table is incomplete");
  }
  return tree;
}

const Tree& DecodingTree() {
  static const Tree tree = BuildTree();
  return tree;
}

}  // namespace

void HuffmanTreeDecoder::Copy(uint8_t* output, size_t& outputCount, const uint8_t* input, size_t& inputCount) {
  const Tree& tree = DecodingTree();
  const size_t capacity = outputCount;
  size_t produced = 0;
  size_t taken = 0;
  for (;;) {
    if (node_ == 0 && produced == capacity) break;
    if (bitsUsed_ == 8) {
      if (taken == inputCount) break;
      byte_ = input[taken++];
      mask_ = 0x80;
      bitsUsed_ = 0;
    }
    const int child = tree[node_].child[(byte_ & mask_) ? 1 : 0];
    // A code that ends in a byte when there is no room for it waits, bit unread, for the next call.
    if (child <= 0 && child != kFlush && produced == capacity) break;
    mask_ >>= 1;
    ++bitsUsed_;
    if (child > 0) {
      node_ = child;
    } else if (child == kFlush) {
      bitsUsed_ = 8;  // a flush ends the byte: its remaining bits are padding
      node_ = 0;
    } else {
      output[produced++] = static_cast<uint8_t>(-child);
      node_ = 0;
    }
  }
  outputCount = produced;
  inputCount = taken;
}

}  // namespace testshard
