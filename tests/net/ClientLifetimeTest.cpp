// Scripts may disconnect or reconnect from inside the client's own dispatch or constructor;
// the client in use is then deleted only after that call has returned. The sanitizer build
// turns any use after delete here into a failure.

#include <gtest/gtest.h>

#include "Config.h"
#include "NetTestSupport.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"

using nettest::Hex;

namespace {

// What quarn_disconnect and quarn_connect do.
void Disconnect() { ReplaceClient(nullptr); }
void Reconnect() { ReplaceClient(new cClient(nettest::RecordError)); }

int gRetries = 0;
void RetryConnecting(int code) {
  nettest::RecordError(code);
  if (gRetries-- > 0) ReplaceClient(new cClient(RetryConnecting));
}

using ClientLifetime = nettest::ReplacedClientTest;

TEST_F(ClientLifetime, DisconnectDuringDispatchWaitsForTheDispatchToReturn) {
  ReplaceClient(new cClient(nettest::RecordError));
  cClient* client = pClient;
  client->OnStartGame = Disconnect;
  network.sent.clear();
  network.Deliver(Hex("33 01 73 01"));
  client->Poll();
  EXPECT_EQ(pClient, nullptr);
  EXPECT_TRUE(network.sent.empty()) << "the packet after the disconnect was dispatched";
  EXPECT_EQ(network.transportsAlive, 1);
  DeleteRetiredClients();
  EXPECT_EQ(network.transportsAlive, 0);
}

TEST_F(ClientLifetime, ReconnectDuringDispatchReplacesTheClientAfterwards) {
  ReplaceClient(new cClient(nettest::RecordError));
  cClient* client = pClient;
  const uint32_t first = client->Number();
  client->OnStartGame = Reconnect;
  network.Deliver(Hex("33 01 73 01"));
  client->Poll();
  ASSERT_NE(pClient, nullptr);
  EXPECT_GT(pClient->Number(), first);
  EXPECT_TRUE(pClient->Connected());
  DeleteRetiredClients();
  EXPECT_EQ(network.transportsAlive, 1);
}

void DisconnectOnError(int code) {
  nettest::RecordError(code);
  Disconnect();
}

TEST_F(ClientLifetime, DisconnectFromTheErrorOfAFailedSendWaitsForTheSendToReturn) {
  ReplaceClient(new cClient(DisconnectOnError));
  cClient* client = pClient;
  network.sendFails = true;
  client->Send(2, Hex("73 01").data());
  EXPECT_EQ(pClient, nullptr);
  EXPECT_EQ(nettest::Errors(), std::vector<int>{kNetErrorConnect});
  EXPECT_EQ(network.transportsAlive, 1);
}

// Game::Connect publishes its client only after the constructor, which may already have run
// a script that connected again. The newer client stays; nothing leaks.
TEST_F(ClientLifetime, ReconnectFromTheConstructorsErrorKeepsTheNewestClient) {
  network.openError = kNetErrorConnect;
  gRetries = 2;
  ReplaceClient(nullptr);
  cClient* client = new cClient(RetryConnecting);
  const uint32_t outer = client->Number();
  ReplaceClient(client);
  ASSERT_NE(pClient, nullptr);
  EXPECT_EQ(pClient->Number(), outer + 2);
  EXPECT_EQ(nettest::Errors(), (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(network.transportsAlive, 1);
}

}  // namespace
