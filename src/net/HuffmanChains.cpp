#include "net/HuffmanChains.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

// With two chains the processor still waits on their lookups; with four their state no
// longer fits in its registers, and the waits come back as loads and stores of it.
constexpr size_t kChains = 3;
// The input bytes each chain decodes in a round: enough to make the joining of the chains (a
// few hundred cycles each) cheap beside the decoding, and few enough to keep rounds going
// until near the end of the room; even the fewest decode several hundred bytes a chain.
constexpr size_t kRoundBytes = 4096;
constexpr size_t kFewestRoundBytes = 128;
// Output room for each byte of input a chain is given, in sixteenths of a byte: at first for
// the most that a byte can yield (the shortest code is two bits), then for what the last
// round yielded and a quarter more, so that rounds go on nearer the end of the room. A chain
// that runs out of room before the next one's start cannot join it, which costs time only.
constexpr size_t kMostRoomPerInputByte = 4 * 16;
constexpr size_t kLeastRoomPerInputByte = 8;
// Input past the last chain's start that it must have to be worth starting, and room past
// the bytes of a chain's input for the last lookups.
constexpr size_t kInputMargin = 64;
constexpr size_t kRoomMargin = 64;
// Symbols stepped, of the two chains together, before a join is given up.
constexpr int kJoinSymbols = 96;

// A chain's output goes to its own part of the room; the one ahead of it begins where it ends.
struct Chain {
  HuffmanBitStream in;
  const uint8_t* start;  // the byte it begins at
  const uint8_t* stop;   // once it has loaded to here, it is past the next chain's start
  uint8_t* begin;
  uint8_t* out;
  uint8_t* end;
};

template <size_t... k>
std::array<Chain, kChains> StartChains(const HuffmanBitStream& in, uint8_t* out, uint8_t* outEnd, size_t share,
                                       size_t room, std::index_sequence<k...>) {
  const uint8_t* const next = in.Next();
  auto chain = [&](size_t i) {
    const uint8_t* start = next + i * share;
    const uint8_t* stop = i + 1 < kChains ? start + share + sizeof(uint64_t) : next + in.Left();
    uint8_t* begin = out + i * room;
    uint8_t* end = i + 1 < kChains ? begin + room : outEnd;
    return Chain{i == 0 ? in : HuffmanBitStream(in, start), start, stop, begin, begin, end};
  };
  return {chain(k)...};
}

// One refill of every chain, one chain after the other: the processor overlaps them all the
// same, as they do not wait on each other, and the compiler has the values of one chain's
// lookups at a time to keep in registers, not those of all.
template <size_t... k>
void DecodeRefillOfEach(const HuffmanTable& table, std::array<Chain, kChains>& chains, std::index_sequence<k...>) {
  (DecodeHuffmanRefill(table, chains[k].in, chains[k].out), ...);
}

// Every chain goes until one reaches the start of the next, the last until the input or the
// room ends; then each of the others but the last finishes by itself up to the start of the
// one ahead. Going on past it would be work that the join throws away. The chains are decoded as
// copies of their own, so that the compiler keeps them in registers.
void DecodeSideBySide(const HuffmanTable& table, std::array<Chain, kChains>& chains) {
  std::array<Chain, kChains> local = chains;
  for (;;) {
    ptrdiff_t refills = std::numeric_limits<ptrdiff_t>::max();
    for (const Chain& chain : local) {
      refills = std::min(refills, HuffmanRefillsAhead(chain.in, chain.out, chain.end, chain.stop));
    }
    if (refills == 0) break;
    for (Chain& chain : local) chain.in.RefillFast();  // for the first windows, as DecodeHuffmanFast
    for (; refills > 0; --refills) DecodeRefillOfEach(table, local, std::make_index_sequence<kChains>());
  }
  chains = local;
  for (size_t i = 0; i + 1 < kChains; ++i) {
    Chain& chain = chains[i];
    DecodeHuffmanFast(table, chain.in, chain.out, chain.end, chain.stop);
  }
}

// Steps `behind`, writing, and a replay of `ahead` from its start, counting, one symbol at a
// time, the one further back first, until both stand at one bit. `behind` then takes over
// what `ahead` decoded from there on, and where it ended.
bool Join(const HuffmanTable& table, Chain& behind, const Chain& ahead) {
  HuffmanBitStream replay(ahead.in, ahead.start);
  const ptrdiff_t aheadEnd = ahead.in.Position();
  size_t skipped = 0;
  for (int step = 0; step < kJoinSymbols; ++step) {
    const ptrdiff_t at = behind.in.Position(), replayAt = replay.Position();
    if (at == replayAt) {
      const size_t taken = static_cast<size_t>(ahead.out - ahead.begin) - skipped;
      memmove(behind.out, ahead.begin + skipped, taken);
      behind.out += taken;
      behind.in = ahead.in;
      return true;
    }
    if (at < replayAt) {
      if (behind.out == ahead.begin || !behind.in.CanRefillFast()) return false;
      behind.in.RefillFast();
      behind.out += DecodeHuffmanSymbol(table, behind.in, behind.out);
    } else {
      if (replayAt >= aheadEnd || !replay.CanRefillFast()) return false;
      replay.RefillFast();
      uint8_t unused;
      skipped += DecodeHuffmanSymbol(table, replay, &unused);
    }
  }
  return false;
}

// Returns false when the input or the room left is too short for a round.
bool DecodeRound(const HuffmanTable& table, HuffmanBitStream& in, uint8_t*& out, uint8_t* outEnd,
                 size_t roomPerInputByte) {
  const size_t roomPerChain = static_cast<size_t>(outEnd - out) / kChains;
  if (in.Left() < kInputMargin || roomPerChain < kRoomMargin) return false;
  const size_t share = std::min({kRoundBytes, (in.Left() - kInputMargin) / kChains,
                                 (roomPerChain - kRoomMargin) * 16 / roomPerInputByte});
  if (share < kFewestRoundBytes) return false;
  const size_t room = share * roomPerInputByte / 16 + kRoomMargin;
  std::array<Chain, kChains> chains =
      StartChains(in, out, outEnd, share, room, std::make_index_sequence<kChains>());
  DecodeSideBySide(table, chains);
  for (size_t i = 1; i < kChains && Join(table, chains[0], chains[i]); ++i) {
  }
  in = chains[0].in;
  out = chains[0].out;
  return true;
}

}  // namespace

void DecodeHuffmanChains(const HuffmanTable& table, HuffmanBitStream& in, uint8_t*& out, uint8_t* outEnd) {
  size_t roomPerInputByte = kMostRoomPerInputByte;
  for (;;) {
    const size_t taken = in.Taken();
    const uint8_t* const written = out;
    if (!DecodeRound(table, in, out, outEnd, roomPerInputByte)) return;
    const size_t yielded = static_cast<size_t>(out - written) * 20 / std::max<size_t>(in.Taken() - taken, 1);
    roomPerInputByte = std::clamp(yielded, kLeastRoomPerInputByte, kMostRoomPerInputByte);
  }
}
