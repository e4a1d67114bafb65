#include <gtest/gtest.h>

#include <random>

#include "NetTestSupport.h"
#include "net/DecompressingCopier.h"
#include "net/HuffmanCode.h"
#include "testshard/HuffmanEncoder.h"

using nettest::Bytes;

namespace {

// Decodes `input` in one call with room for `capacity` bytes.
Bytes Decode(DecompressingCopier& decoder, const Bytes& input, size_t capacity = 64) {
  Bytes out(capacity);
  size_t produced = capacity;
  size_t taken = input.size();
  decoder.Copy(out.data(), produced, input.data(), taken);
  EXPECT_EQ(taken, input.size());
  out.resize(produced);
  return out;
}

// The worked examples, bit by bit: 0x00 is 00, 0x01 is 11111, the flush is 1101.
TEST(Huffman, DecodesTheWorkedExamples) {
  {
    DecompressingCopier decoder;  // 00 00 1101
    EXPECT_EQ(Decode(decoder, {0x0D}), (Bytes{0x00, 0x00}));
  }
  {
    DecompressingCopier decoder;  // 00 1101, then two bits of padding that the flush skips
    EXPECT_EQ(Decode(decoder, {0x34}), (Bytes{0x00}));
    EXPECT_EQ(Decode(decoder, {0x0D}), (Bytes{0x00, 0x00}));
  }
  {
    DecompressingCopier decoder;  // 11111 00 0: the last 0 waits for the next byte
    EXPECT_EQ(Decode(decoder, {0xF8}), (Bytes{0x01, 0x00}));
    // 0 completes 00 with the pending bit, then 1101 flushes and 000 is padding.
    EXPECT_EQ(Decode(decoder, {0x68}), (Bytes{0x00}));
  }
}

TEST(Huffman, EncoderWritesTheWorkedExamplesByHand) {
  EXPECT_EQ(testshard::HuffmanCompress(Bytes{0x00, 0x00}), (Bytes{0x0D}));
  EXPECT_EQ(testshard::HuffmanCompress(Bytes{0x00}), (Bytes{0x34}));
  // 11111 00 1101, padded with zeros: 1111 1001  1010 0000.
  EXPECT_EQ(testshard::HuffmanCompress(Bytes{0x01, 0x00}), (Bytes{0xF9, 0xA0}));
  // The flush alone: 1101 0000.
  EXPECT_EQ(testshard::HuffmanCompress(Bytes{}), (Bytes{0xD0}));
}

TEST(Huffman, CodeTableIsACompletePrefixCode) {
  // Kraft's sum of a complete code is exactly 1; in units of 2^-11 (the longest code) 2048.
  uint32_t sum = 0;
  for (const HuffmanCode& code : kHuffmanCodes) {
    ASSERT_GE(code.bits, 2);
    ASSERT_LE(code.bits, 11);
    ASSERT_LT(code.value, 1u << code.bits);
    sum += 1u << (11 - code.bits);
  }
  EXPECT_EQ(sum, 2048u);
}

TEST(Huffman, EveryByteSurvivesAnySplitOfTheStream) {
  Bytes plain(256);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i);
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) plain.push_back(static_cast<uint8_t>(random()));
  const Bytes coded = testshard::HuffmanCompress(plain);

  for (size_t piece : {size_t{1}, size_t{3}, size_t{1000}}) {
    DecompressingCopier decoder;
    Bytes decoded;
    for (size_t at = 0; at < coded.size(); at += piece) {
      const Bytes part(coded.begin() + at, coded.begin() + std::min(coded.size(), at + piece));
      const Bytes out = Decode(decoder, part, 4 * part.size());
      decoded.insert(decoded.end(), out.begin(), out.end());
    }
    EXPECT_EQ(decoded, plain) << "pieces of " << piece;
  }
}

TEST(Huffman, FullOutputStopsBetweenSymbolsAndLosesNothing) {
  const Bytes plain = {0x10, 0x00, 0xFF, 0x41, 0x00, 0x00, 0x7E};
  const Bytes coded = testshard::HuffmanCompress(plain);
  DecompressingCopier decoder;
  Bytes decoded;
  size_t at = 0;
  while (at < coded.size() || decoded.size() < plain.size()) {
    uint8_t out[2];
    size_t produced = sizeof(out);
    size_t taken = coded.size() - at;
    decoder.Copy(out, produced, coded.data() + at, taken);
    ASSERT_TRUE(produced > 0 || taken > 0) << "no progress";
    at += taken;
    decoded.insert(decoded.end(), out, out + produced);
  }
  EXPECT_EQ(decoded, plain);
}

TEST(Huffman, NoRoomMeansNoByteWrittenEvenInsideACode) {
  DecompressingCopier decoder;
  // 11111 00 0: the last bit begins a code that the next byte ends.
  EXPECT_EQ(Decode(decoder, {0xF8}), (Bytes{0x01, 0x00}));
  uint8_t out[1] = {0xAA};
  size_t produced = 0;
  const uint8_t next[] = {0x68};
  size_t taken = sizeof(next);
  decoder.Copy(out, produced, next, taken);
  EXPECT_EQ(produced, 0u);
  EXPECT_EQ(out[0], 0xAA) << "a byte was written past the room given";
  // With room again the pending code ends as before.
  EXPECT_EQ(Decode(decoder, Bytes(next + taken, next + sizeof(next))), (Bytes{0x00}));
}

}  // namespace
