// The receive path (the world's packets are in WorldBenchmark.cpp): Huffman decoding of the server stream by the client's table decoder and by
// the bit-at-a-time tree walk it replaced, a plain copy of decoded bytes from main memory as
// the bound, and the whole path of the client (decoding, framing, dispatch). Its own main
// prints, after the runs, the ratios that the benchmarks are read by.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "StayOnThisProcessor.h"
#include "net/Client.h"
#include "net/DecompressingCopier.h"
#include "testshard/HuffmanEncoder.h"
#include "testshard/HuffmanTreeDecoder.h"
#include "testshard/NullTransport.h"

namespace {

constexpr size_t kBlock = 65536;
// Each of the four is run this many times and read by its best run, so that a moment of other
// work on a shared machine does not decide a ratio.
constexpr int kRuns = 5;
// Far larger than a last-level cache (this machine's: 32 MiB per core complex), so that the
// copy reads main memory.
constexpr size_t kCopySourceMiB = 256;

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

template <class Decoder>
void DecodeAll(const std::vector<uint8_t>& coded, std::vector<uint8_t>& out) {
  Decoder decoder;
  for (size_t at = 0; at < coded.size();) {
    size_t produced = out.size();
    size_t taken = coded.size() - at;
    decoder.Copy(out.data(), produced, coded.data() + at, taken);
    at += taken;
    benchmark::DoNotOptimize(out.data());
  }
}

template <class Decoder>
void Decode(benchmark::State& state) {
  std::vector<uint8_t> out(kBlock);
  for (auto _ : state) DecodeAll<Decoder>(CodedStream(), out);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PlainStream().size()));
}

void BM_TableDecoder(benchmark::State& state) { Decode<DecompressingCopier>(state); }
void BM_TreeWalk(benchmark::State& state) { Decode<testshard::HuffmanTreeDecoder>(state); }
BENCHMARK(BM_TableDecoder)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);
BENCHMARK(BM_TreeWalk)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);

// The decoded stream over and over, copied block by block into one block as the decoders
// write it.
std::vector<uint8_t> CopySource() {
  std::vector<uint8_t> source(kCopySourceMiB << 20);
  const std::vector<uint8_t>& plain = PlainStream();
  for (size_t at = 0; at < source.size(); at += plain.size()) {
    memcpy(source.data() + at, plain.data(), std::min(plain.size(), source.size() - at));
  }
  return source;
}

void CopyBlocks(const uint8_t* from, size_t bytes, std::vector<uint8_t>& out) {
  for (size_t at = 0; at < bytes; at += kBlock) {
    memcpy(out.data(), from + at, std::min(kBlock, bytes - at));
    benchmark::ClobberMemory();
  }
}

void BM_PlainCopy(benchmark::State& state) {
  const std::vector<uint8_t> source = CopySource();
  std::vector<uint8_t> out(kBlock);
  for (auto _ : state) CopyBlocks(source.data(), source.size(), out);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
  state.counters["source_MiB"] = kCopySourceMiB;
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);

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
BENCHMARK(BM_ClientReceivePath)->Unit(benchmark::kMillisecond)->Repetitions(kRuns);

// The table decoder and the copy take turns on one processor, each turn decoding the stream once
// and copying as many bytes from the next stretch of the large buffer (so that they come from
// main memory, not the cache); the median of the turns' ratios leaves out whichever stretches of
// a shared machine fell on one side alone.
constexpr int kTurns = 41;

double Seconds(const std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CopyOverTableTakingTurns() {
  StayOnThisProcessor();
  const std::vector<uint8_t> source = CopySource();
  const size_t bytes = PlainStream().size();
  std::vector<uint8_t> out(kBlock);
  std::vector<double> ratios;
  size_t from = 0;
  for (int turn = 0; turn < kTurns; ++turn) {
    auto start = std::chrono::steady_clock::now();
    DecodeAll<DecompressingCopier>(CodedStream(), out);
    const double decoding = Seconds(start);
    if (from + bytes > source.size()) from = 0;
    start = std::chrono::steady_clock::now();
    CopyBlocks(source.data() + from, bytes, out);
    ratios.push_back(decoding / Seconds(start));
    from += bytes;
  }
  std::sort(ratios.begin(), ratios.end());
  return ratios[ratios.size() / 2];
}

// The console's table, without colours so that it reads well in a log, and the best decoded
// bytes per second of every benchmark for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto rate = run.counters.find("bytes_per_second");
      if (run.run_type != Run::RT_Iteration || run.error_occurred || rate == run.counters.end()) continue;
      double& best = rates_[run.run_name.function_name];
      best = std::max(best, rate->second.value);
    }
  }

  void PrintRatios() const {
    const double table = Rate("BM_TableDecoder"), tree = Rate("BM_TreeWalk");
    const double copy = Rate("BM_PlainCopy"), path = Rate("BM_ClientReceivePath");
    std::printf("\nDecoded MB/s: table decoder %.0f, tree walk %.0f, receive path %.0f, "
                "plain copy from %zu MiB %.0f\n", table / 1e6, tree / 1e6, path / 1e6, kCopySourceMiB, copy / 1e6);
    if (table > 0 && tree > 0) std::printf("table decoder / tree walk:   %6.1f   (goal: at least 5)\n", table / tree);
    if (table > 0 && copy > 0) std::printf("plain copy / table decoder:  %6.1f\n", copy / table);
    std::printf("the same, taking turns:      %6.1f   (goal: at most 8; median of %d turns on one processor)\n",
                CopyOverTableTakingTurns(), kTurns);
    if (path > 0 && tree > 0) std::printf("receive path / tree walk:    %6.1f\n", path / tree);
    if (path > 0 && copy > 0) std::printf("plain copy / receive path:   %6.1f\n", copy / path);
    const double world = Rate("BM_WorldPackets"), passed = Rate("BM_PassedOverPackets");
    std::printf("Dispatched MB/s: world packets %.0f, passed-over packets %.0f\n", world / 1e6, passed / 1e6);
    if (world > 0 && passed > 0) std::printf("passed over / world packets: %6.1f\n", passed / world);
  }

 private:
  double Rate(const std::string& name) const {
    const auto rate = rates_.find(name);
    return rate == rates_.end() ? 0 : rate->second;
  }

  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
