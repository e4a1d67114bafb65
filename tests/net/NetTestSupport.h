#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "net/Transport.h"

namespace nettest {

using Bytes = std::vector<uint8_t>;

// Keeps the network settings of a test from leaking into the next one.
class SettingsGuard {
 public:
  SettingsGuard();
  ~SettingsGuard();

 private:
  std::string server_, login_, password_, clientIdentification_;
  int port_, clientKey_, isRunuo_, isSphere_, isSphere55r_;
};

// The error codes the clients of a test reported, in order.
std::vector<int>& Errors();
void RecordError(int code);

// The other end of every fake transport made while it exists: what the clients open and send,
// and what they are to receive. Each incoming chunk is one receive; a null chunk is a
// connection that the server closed.
class FakeNetwork {
 public:
  FakeNetwork();
  ~FakeNetwork();

  void Deliver(Bytes chunk) { incoming.push_back(std::make_unique<Bytes>(std::move(chunk))); }
  void DeliverClose() { incoming.push_back(nullptr); }

  std::vector<std::pair<std::string, uint16_t>> opens;
  int openError = 0;  // what every Open answers
  std::string openErrorText = "SDLNet_TCP_Open: refused";
  bool openFailedConnecting = true;  // the failure came at the connection, not before it
  bool sendFails = false;
  Bytes sent;
  std::deque<std::unique_ptr<Bytes>> incoming;
  int transportsAlive = 0;
  int connectionsOpen = 0;  // opened and not yet closed: a released socket counts no more
};

// A test whose clients replace one another as the scripts' connect and disconnect do: every
// client it leaves behind is deleted at its end, and no transport may outlive it.
class ReplacedClientTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  SettingsGuard settings;
  FakeNetwork network;
};

// How often `part` occurs in `text`.
size_t Count(const std::string& text, const std::string& part);

// The bytes of `hex`, written as pairs of hex digits with optional spaces.
Bytes Hex(const std::string& hex);
// A text field of the wire: the text, zero-padded to `width` bytes.
Bytes Padded(const std::string& text, size_t width);
Bytes Join(const std::vector<Bytes>& parts);

}  // namespace nettest
