// Arbitrary server streams through the client's whole receive path: decoding, reassembly,
// framing and dispatch, plain or compressed, cut into receives at arbitrary points.
//
// Input: byte 0 chooses the mode (bit 0: compressed, bit 1: the relay opens a new connection),
// byte 1 seeds the cutting, the rest is the stream.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>

#include "Config.h"
#include "net/Client.h"

namespace {

class NullTransport : public Transport {
 public:
  int Open(const std::string&, uint16_t) override { return 0; }
  void Close() override {}
  int Receive(uint8_t*, size_t) override { return 0; }
  bool Send(const uint8_t*, size_t) override { return true; }
  const std::string& Error() const override { return error_; }

 private:
  std::string error_;
};

std::unique_ptr<Transport> MakeNullTransport() { return std::make_unique<NullTransport>(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetTransportFactory(MakeNullTransport);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0];
  std::minstd_rand cuts(data[1]);
  data += 2;
  size -= 2;

  IS_RUNUO = (mode & 2) ? 0 : 1;
  cClient client(nullptr);
  if (mode & 1) {
    const uint8_t relay[] = {0x8C, 127, 0, 0, 1, 0x0A, 0x21, 0, 0, 0, 1};
    client.ProcessData(relay, sizeof(relay));
  }
  while (size > 0) {
    const size_t piece = std::min<size_t>(size, 1 + cuts() % 512);
    client.ProcessData(data, piece);
    data += piece;
    size -= piece;
  }
  return 0;
}
