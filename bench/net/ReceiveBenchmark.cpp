// The receive path: Huffman decoding of the server stream, with a plain copy of the same bytes
// as the bound, and the whole path of the client (decoding, framing, dispatch).

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "net/Client.h"
#include "testshard/NullTransport.h"
#include "net/DecompressingCopier.h"
#include "testshard/HuffmanEncoder.h"

namespace {

constexpr size_t kBlock = 65536;

// Several MB of packets that the client frames and passes over, with the skew of real
// traffic: many zeros and small numbers, some text.
const std::vector<uint8_t>& PlainStream() {
  static const std::vector<uint8_t> stream = [] {
    std::mt19937 random(11);
    std::vector<uint8_t> bytes;
    while (bytes.size() < 4 * 1024 * 1024) {
      const uint8_t packet[] = {0x4E, 0, 0, static_cast<uint8_t>(random() % 8), 0, 0x0A,                   // light
                                0x5B, static_cast<uint8_t>(random() % 24), 0, 0,                          // time
                                0x76, 0, 0, 0, 1, 0x05, 0xDC, 0x03, 0xE8, 0, 0, 0, 0, 0, 0, 0x10,  // bounds
                                0xDC, 0x40, 0, 0x12, 0x34, 0, 0, 0, static_cast<uint8_t>(random())};  // revision
      bytes.insert(bytes.end(), std::begin(packet), std::end(packet));
    }
    return bytes;
  }();
  return stream;
}

const std::vector<uint8_t>& CodedStream() {
  static const std::vector<uint8_t> coded = testshard::HuffmanCompress(PlainStream());
  return coded;
}

void BM_HuffmanDecode(benchmark::State& state) {
  const std::vector<uint8_t>& coded = CodedStream();
  std::vector<uint8_t> out(kBlock);
  for (auto _ : state) {
    DecompressingCopier decoder;
    for (size_t at = 0; at < coded.size();) {
      size_t produced = out.size();
      size_t taken = coded.size() - at;
      decoder.Copy(out.data(), produced, coded.data() + at, taken);
      at += taken;
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PlainStream().size()));
}
BENCHMARK(BM_HuffmanDecode)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state) {
  const std::vector<uint8_t>& plain = PlainStream();
  std::vector<uint8_t> out(kBlock);
  for (auto _ : state) {
    for (size_t at = 0; at < plain.size(); at += kBlock) {
      memcpy(out.data(), plain.data() + at, std::min(kBlock, plain.size() - at));
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

void BM_ClientReceivePath(benchmark::State& state) {
  SetTransportFactory(testshard::NullTransport::Make);
  const std::vector<uint8_t> relay = {0x8C, 127, 0, 0, 1, 0x0A, 0x21, 0, 0, 0, 1};
  const std::vector<uint8_t>& coded = CodedStream();
  for (auto _ : state) {
    state.PauseTiming();
    cClient client(nullptr);
    client.ProcessData(relay.data(), relay.size());
    state.ResumeTiming();
    for (size_t at = 0; at < coded.size(); at += kBlock) {
      client.ProcessData(coded.data() + at, std::min(kBlock, coded.size() - at));
    }
  }
  SetTransportFactory(nullptr);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PlainStream().size()));
}
BENCHMARK(BM_ClientReceivePath)->Unit(benchmark::kMillisecond);

}  // namespace
