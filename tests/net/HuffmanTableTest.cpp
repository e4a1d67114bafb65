#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "net/DecompressingCopier.h"
#include "net/HuffmanCode.h"
#include "net/HuffmanTable.h"
#include "testshard/HuffmanEncoder.h"
#include "testshard/HuffmanTreeDecoder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Codes = std::vector<HuffmanCode>;

TEST(HuffmanTable, RefusesCodeTablesItCannotDecode) {
  const struct {
    const char* what;
    std::function<void(Codes&)> spoil;
    const char* error;
  } cases[] = {
      {"two symbols share a code", [](Codes& c) { c[0x41] = c[0x40]; }, "not a prefix code"},
      {"a code begins another", [](Codes& c) { c[0x00] = {1, 0}; }, "not a prefix code"},
      {"a bit pattern decodes to nothing", [](Codes& c) { c[0x00] = {3, 0}; }, "incomplete"},
      {"a code longer than the window", [](Codes& c) { c[0xB3] = {kHuffmanWindowBits + 1, 0x1A0}; }, "symbol 179"},
      {"a value wider than its code", [](Codes& c) { c[0x00] = {2, 0x4}; }, "symbol 0"},
      {"a flush that leaves no room for its padding",
       [](Codes& c) { c[kHuffmanFlushSymbol] = {kHuffmanWindowBits - 6, 0x34}; }, "flush code"},
  };
  for (const auto& test : cases) {
    Codes codes(kHuffmanCodes, kHuffmanCodes + kHuffmanSymbolCount);
    test.spoil(codes);
    try {
      BuildHuffmanTable(codes.data());
      ADD_FAILURE() << test.what << ": accepted";
    } catch (const cException& e) {
      EXPECT_NE(e.GetMessage().find(test.error), std::string::npos) << test.what << ": " << e.GetMessage();
    }
  }
}

// Batches of packets as a server sends them, each coded and closed by its flush: zeros and
// small numbers between random bytes, some batches nearly all zeros (the shortest code, five
// to a lookup), and now and then an empty batch.
Bytes RandomStream(std::mt19937& random, Bytes& plain) {
  Bytes coded;
  const int batches = 1 + static_cast<int>(random() % 12);
  for (int b = 0; b < batches; ++b) {
    Bytes batch(random() % 300);
    const uint32_t zeros = random() % 3 == 0 ? 90 : 25;  // percent
    for (uint8_t& byte : batch) {
      const uint32_t kind = random() % 100;
      byte = static_cast<uint8_t>(kind < zeros ? 0 : kind < zeros + 10 ? random() % 8 : random());
    }
    const Bytes part = testshard::HuffmanCompress(batch);
    coded.insert(coded.end(), part.begin(), part.end());
    plain.insert(plain.end(), batch.begin(), batch.end());
  }
  return coded;
}

size_t RandomCapacity(std::mt19937& random) {
  switch (random() % 4) {
    case 0: return random() % 3;
    case 1: return random() % 24;
    case 2: return random() % 400;
    default: return 4096;
  }
}

// Both decoders get the same calls; every call must give the same bytes and counts.
TEST(HuffmanTable, DecodesEveryCallAsTheTreeWalkDoes) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Bytes plain;
    const Bytes coded = RandomStream(random, plain);
    DecompressingCopier table;
    testshard::HuffmanTreeDecoder tree;
    Bytes decoded;
    size_t at = 0;
    for (int call = 0; at < coded.size() || decoded.size() < plain.size(); ++call) {
      ASSERT_LT(call, 100000) << "no progress";
      const size_t capacity = RandomCapacity(random);
      const size_t offered = std::min<size_t>(coded.size() - at, random() % (random() % 2 ? 40 : 2000));
      constexpr size_t kGuard = 8;
      Bytes tableOut(capacity + kGuard, 0xEE), treeOut(capacity + kGuard, 0xEE);
      size_t tableProduced = capacity, tableTaken = offered;
      size_t treeProduced = capacity, treeTaken = offered;
      table.Copy(tableOut.data(), tableProduced, coded.data() + at, tableTaken);
      tree.Copy(treeOut.data(), treeProduced, coded.data() + at, treeTaken);
      ASSERT_EQ(tableProduced, treeProduced) << "call " << call << " at byte " << at;
      ASSERT_EQ(tableTaken, treeTaken) << "call " << call << " at byte " << at;
      ASSERT_EQ(Bytes(tableOut.begin() + capacity, tableOut.end()), Bytes(kGuard, 0xEE)) << "written past the room";
      tableOut.resize(tableProduced);
      treeOut.resize(treeProduced);
      ASSERT_EQ(tableOut, treeOut) << "call " << call;
      decoded.insert(decoded.end(), tableOut.begin(), tableOut.end());
      at += tableTaken;
    }
    EXPECT_EQ(decoded, plain);
  }
}

}  // namespace
