/*
 * Replaces the network of the client tests with one in memory. A FakeNetwork registers itself in
 * gNetwork and installs a factory; every transport made from then on takes its incoming chunks and
 * failures from that object and writes its sends and counts back. So only one FakeNetwork can be
 * in use at a time, and it must outlive its transports. ReplacedClientTest sees to that by
 * deleting all clients in TearDown(), before its network member is destroyed.
 */
#include "NetTestSupport.h"

#include <algorithm>
#include <cstring>

#include "Config.h"
#include "net/ClientLifetime.h"

namespace nettest {

SettingsGuard::SettingsGuard()
    : server_(SERVER),
      login_(LOGIN),
      password_(PASSWORD),
      clientIdentification_(CLIENT_IDENTIFICATION),
      port_(PORT),
      clientKey_(CLIENT_KEY),
      isRunuo_(IS_RUNUO),
      isSphere_(IS_SPHERE),
      isSphere55r_(IS_SPHERE55R) {}

SettingsGuard::~SettingsGuard() {
  SERVER = server_;
  LOGIN = login_;
  PASSWORD = password_;
  CLIENT_IDENTIFICATION = clientIdentification_;
  PORT = port_;
  CLIENT_KEY = clientKey_;
  IS_RUNUO = isRunuo_;
  IS_SPHERE = isSphere_;
  IS_SPHERE55R = isSphere55r_;
}

void ReplacedClientTest::SetUp() {
  // The list is static and outlives each test, so codes from an earlier one must go first. The
  // settings member has already saved SERVER when it is overwritten here.
  Errors().clear();
  SERVER = "login.test";
}

void ReplacedClientTest::TearDown() {
  ReplaceClient(nullptr);
  // Replacing a client only retires it. Its transport is released when the retired client is
  // deleted, so the count is checked after this.
  DeleteRetiredClients();
  EXPECT_EQ(network.transportsAlive, 0);
}

std::vector<int>& Errors() {
  static std::vector<int> errors;
  return errors;
}

void RecordError(int code) { Errors().push_back(code); }

namespace {

FakeNetwork* gNetwork = nullptr;

class FakeTransport : public Transport {
 public:
  FakeTransport() { ++gNetwork->transportsAlive; }
  ~FakeTransport() override { --gNetwork->transportsAlive; }

  int Open(const std::string& host, uint16_t port) override {
    gNetwork->opens.emplace_back(host, port);
    error_ = gNetwork->openErrorText;
    open_ = gNetwork->openError == 0;
    if (open_) ++gNetwork->connectionsOpen;
    return gNetwork->openError;
  }
  void Close() override {
    // Counts down only if the connection is open, so a second Close() changes nothing.
    if (open_) --gNetwork->connectionsOpen;
    open_ = false;
  }
  int Receive(uint8_t* buffer, size_t capacity) override {
    if (!open_) return -1;
    auto& incoming = gNetwork->incoming;
    // Zero means nothing is waiting; -1 means closed or failed.
    if (incoming.empty()) return 0;
    if (!incoming.front()) {
      // The null chunk is used up, so chunks queued behind it can be received later.
      incoming.pop_front();
      error_ = "SDLNet_TCP_Recv: connection closed by the server";
      return -1;
    }
    Bytes& chunk = *incoming.front();
    const size_t count = std::min(capacity, chunk.size());
    memcpy(buffer, chunk.data(), count);
    // What doesn't fit stays for the next call: a chunk of 10 bytes read with a capacity of 4
    // arrives as 4, 4 and 2.
    chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
    if (chunk.empty()) incoming.pop_front();
    return static_cast<int>(count);
  }
  bool Send(const uint8_t* bytes, size_t count) override {
    if (!open_) return false;
    if (gNetwork->sendFails) {
      error_ = "SDLNet_TCP_Send: broken pipe";
      return false;
    }
    gNetwork->sent.insert(gNetwork->sent.end(), bytes, bytes + count);
    return true;
  }
  bool FailedConnecting() const override { return gNetwork->openFailedConnecting; }
  const std::string& Error() const override { return error_; }

 private:
  bool open_ = false;
  std::string error_;
};

std::unique_ptr<Transport> MakeFakeTransport() { return std::make_unique<FakeTransport>(); }

}  // namespace

FakeNetwork::FakeNetwork() {
  gNetwork = this;
  SetTransportFactory(MakeFakeTransport);
}

FakeNetwork::~FakeNetwork() {
  SetTransportFactory(nullptr);
  gNetwork = nullptr;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // Moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

Bytes Hex(const std::string& hex) {
  Bytes bytes;
  std::string digits;
  for (char c : hex) {
    if (c != ' ') digits += c;
  }
  // Two digits make a byte; an odd one at the end is dropped.
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

Bytes Padded(const std::string& text, size_t width) {
  Bytes field(text.begin(), text.end());
  // Also cuts a text longer than the width.
  field.resize(width, 0);
  return field;
}

Bytes Join(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace nettest
