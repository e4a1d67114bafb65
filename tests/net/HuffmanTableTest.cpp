#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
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
// small numbers between random bytes, some batches nearly all zeros (the shortest code, seven
// to a lookup), and now and then an empty batch.
Bytes PacketBatch(std::mt19937& random, size_t size) {
  Bytes batch(size);
  const uint32_t zeros = random() % 3 == 0 ? 90 : 25;  // percent
  for (uint8_t& byte : batch) {
    const uint32_t kind = random() % 100;
    byte = static_cast<uint8_t>(kind < zeros ? 0 : kind < zeros + 10 ? random() % 8 : random());
  }
  return batch;
}

void AddBatch(const Bytes& batch, Bytes& coded, Bytes& plain) {
  const Bytes part = testshard::HuffmanCompress(batch);
  coded.insert(coded.end(), part.begin(), part.end());
  plain.insert(plain.end(), batch.begin(), batch.end());
}

Bytes ShortStream(std::mt19937& random, Bytes& plain) {
  Bytes coded;
  const int batches = 1 + static_cast<int>(random() % 12);
  for (int b = 0; b < batches; ++b) AddBatch(PacketBatch(random, random() % 300), coded, plain);
  return coded;
}

// Tens of kilobytes, long enough for the decoder to split a call among several chains of
// lookups: besides packets, long runs of one byte (zeros, in which a chain that starts a bit
// out of step never falls into step, or another short code), bytes of long codes only, and
// stretches of flushes close together, some empty batches and some of a byte or two.
Bytes LongStream(std::mt19937& random, Bytes& plain) {
  Bytes coded;
  const size_t size = 20000 + random() % 60000;
  while (plain.size() < size) {
    switch (random() % 4) {
      case 0: AddBatch(PacketBatch(random, random() % 6000), coded, plain); break;
      case 1: AddBatch(Bytes(random() % 20000, random() % 2 ? 0x00 : 0x40), coded, plain); break;
      case 2: {
        Bytes batch(random() % 4000);
        for (uint8_t& byte : batch) byte = static_cast<uint8_t>(0xA0 + random() % 0x50);
        AddBatch(batch, coded, plain);
        break;
      }
      default:
        for (int flushes = static_cast<int>(random() % 200); flushes > 0; --flushes) {
          AddBatch(Bytes(random() % 3, static_cast<uint8_t>(random())), coded, plain);
        }
    }
  }
  return coded;
}

size_t ShortCapacity(std::mt19937& random) {
  switch (random() % 4) {
    case 0: return random() % 3;
    case 1: return random() % 24;
    case 2: return random() % 400;
    default: return 4096;
  }
}

size_t ShortOffer(std::mt19937& random, size_t left) {
  return std::min<size_t>(left, random() % (random() % 2 ? 40 : 2000));
}

// Calls that leave the decoder room and input for its long paths, with now and then a short
// one between them.
size_t LongCapacity(std::mt19937& random) {
  switch (random() % 4) {
    case 0: return random() % 24;
    case 1: return random() % 20000;
    default: return 65536;
  }
}

size_t LongOffer(std::mt19937& random, size_t left) {
  switch (random() % 4) {
    case 0: return std::min<size_t>(left, random() % 40);
    case 1: return std::min<size_t>(left, random() % 30000);
    default: return left;
  }
}

// Streams and the calls they are decoded in.
struct Calls {
  const char* what;
  uint32_t seeds;
  Bytes (*stream)(std::mt19937&, Bytes&);
  size_t (*capacity)(std::mt19937&);
  size_t (*offer)(std::mt19937&, size_t);
};

// Both decoders get the same calls; every call must give the same bytes and counts, and
// write nothing past the room given.
void DecodeBothWays(const Calls& calls, std::mt19937& random) {
  Bytes plain;
  const Bytes coded = calls.stream(random, plain);
  DecompressingCopier table;
  testshard::HuffmanTreeDecoder tree;
  Bytes decoded;
  size_t at = 0;
  for (int call = 0; at < coded.size() || decoded.size() < plain.size(); ++call) {
    ASSERT_LT(call, 100000) << "no progress";
    const size_t room = calls.capacity(random);
    const size_t offered = calls.offer(random, coded.size() - at);
    constexpr size_t kGuard = 8;
    Bytes tableOut(room + kGuard, 0xEE), treeOut(room + kGuard, 0xEE);
    size_t tableProduced = room, tableTaken = offered;
    size_t treeProduced = room, treeTaken = offered;
    // The call's input in a block of its own, so that a read past it is caught.
    const std::unique_ptr<uint8_t[]> input(new uint8_t[offered]);
    std::copy_n(coded.data() + at, offered, input.get());
    table.Copy(tableOut.data(), tableProduced, input.get(), tableTaken);
    tree.Copy(treeOut.data(), treeProduced, input.get(), treeTaken);
    ASSERT_EQ(tableProduced, treeProduced) << "call " << call << " at byte " << at;
    ASSERT_EQ(tableTaken, treeTaken) << "call " << call << " at byte " << at;
    ASSERT_EQ(Bytes(tableOut.begin() + room, tableOut.end()), Bytes(kGuard, 0xEE)) << "written past the room";
    tableOut.resize(tableProduced);
    treeOut.resize(treeProduced);
    ASSERT_EQ(tableOut, treeOut) << "call " << call;
    decoded.insert(decoded.end(), tableOut.begin(), tableOut.end());
    at += tableTaken;
  }
  EXPECT_EQ(decoded, plain);
}

TEST(HuffmanTable, DecodesEveryCallAsTheTreeWalkDoes) {
  const Calls kinds[] = {
      {"short calls", 300, ShortStream, ShortCapacity, ShortOffer},
      {"long calls", 60, LongStream, LongCapacity, LongOffer},
  };
  for (const Calls& calls : kinds) {
    for (uint32_t seed = 1; seed <= calls.seeds; ++seed) {
      SCOPED_TRACE(std::string(calls.what) + ", seed " + std::to_string(seed));
      std::mt19937 random(seed);
      DecodeBothWays(calls, random);
    }
  }
}

}  // namespace
