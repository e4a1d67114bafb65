#pragma once

#include <memory>
#include <string>

#include "net/Transport.h"

namespace testshard {

// A transport that is always open, sends into nothing and receives nothing: for driving the
// client's receive path directly, in benchmarks and fuzzing.
class NullTransport : public Transport {
 public:
  int Open(const std::string&, uint16_t) override { return 0; }
  void Close() override {}
  int Receive(uint8_t*, size_t) override { return 0; }
  bool Send(const uint8_t*, size_t) override { return true; }
  bool FailedConnecting() const override { return false; }
  const std::string& Error() const override { return error_; }

  static std::unique_ptr<Transport> Make() { return std::make_unique<NullTransport>(); }

 private:
  std::string error_;
};

}  // namespace testshard
