// Arbitrary server streams through the client's whole receive path: decoding, reassembly,
// framing and dispatch, plain or compressed, cut into receives at arbitrary points.
//
// Input: byte 0 chooses the mode (bit 0: compressed, bit 1: the relay opens a new connection),
// byte 1 seeds the cutting, the rest is the stream.

#include <cstdint>
#include <algorithm>
#include <random>

#include "Config.h"
#include "net/Client.h"
#include "testshard/NullTransport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetTransportFactory(testshard::NullTransport::Make);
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
