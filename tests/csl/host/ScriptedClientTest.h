#pragma once

#include <SDL/SDL_net.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "NetTestSupport.h"
#include "csl/host/CSLHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/DynamicObjects.h"
#include "support/EventScript.h"
#include "testshard/TestShard.h"

namespace hosttest {

// Puts an item into a container of the world model, as the container packets do.
inline void HoldItem(uint32_t serial, uint32_t container, uint16_t art, uint32_t amount, uint16_t hue = 0) {
  cDynamicObject* item = pDynamicObjectList.Add(serial);
  item->kind = cDynamicObject::kInContainer;
  item->parent = container;
  item->tileId = art;
  item->amount = amount;
  item->hue = hue;
}

// A test whose script connects with quarn_connect on the fake network and hears the server's
// packets through its event functions.
class ScriptedClientTest : public nettest::ReplacedClientTest {
 protected:
  void Connect() {
    ASSERT_EQ(pCSLHandler.ExecuteFunction("quarn_connect"), 0);
    ASSERT_NE(pClient, nullptr);
    network.sent.clear();
  }
  // What the script heard of the packets.
  std::vector<std::string> Heard(const std::vector<nettest::Bytes>& packets) {
    testsupport::EventScript::Calls().clear();
    for (const nettest::Bytes& packet : packets) network.Deliver(packet);
    pClient->Poll();
    return testsupport::EventScript::Calls();
  }
};

// A test whose script's client connects to the loopback test shard; the shard's pump polls the
// client while the shard waits.
class ShardClientTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDLNet_Init(), 0); }
  static void TearDownTestSuite() { SDLNet_Quit(); }

  void SetUp() override {
    SERVER = "127.0.0.1";
    PORT = shard_.Port();
    shard_.SetPump([] {
      if (pClient) pClient->Poll();
    });
  }
  void TearDown() override {
    ReplaceClient(nullptr);
    DeleteRetiredClients();
  }

  nettest::SettingsGuard settings_;
  testshard::TestShard shard_;
};

}  // namespace hosttest
