// The network client over real TCP against the test shard on 127.0.0.1. The shard polls the
// client while it waits, so both run in this one thread, step by step.

#include <SDL/SDL_net.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Config.h"
#include "NetTestSupport.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "support/ScratchDir.h"
#include "testshard/ClientRecord.h"
#include "testshard/DemoPlay.h"
#include "testshard/HuffmanEncoder.h"
#include "testshard/LoginPlay.h"
#include "testshard/ShardPackets.h"
#include "testshard/TestShard.h"

using nettest::Bytes;
using nettest::Count;
using nettest::Hex;

namespace {

int gGameStarts = 0;
void CountGameStart() { ++gGameStarts; }

class Loopback : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDLNet_Init(), 0); }
  static void TearDownTestSuite() { SDLNet_Quit(); }

  void SetUp() override {
    nettest::Errors().clear();
    SERVER = "127.0.0.1";
    PORT = shard.Port();
    LOGIN = "user";
    PASSWORD = "secret";
    CLIENT_KEY = 1;
    IS_RUNUO = 1;
    shard.SetPump([this] {
      if (!client) return;
      client->Poll();
      // The shard choice that the script makes when the list is there.
      if (!client->Servers().empty()) client->SelectServer(client->Servers().front().id);
    });
  }
  void TearDown() override {
    pGUIHandler.Reset();  // the server dialogs
    pDynamicObjectList.Clear();
    pCharacterList.Clear();
  }

  // Connects a client and plays the login server with it up to the game login.
  void LogIn(bool newConnection) {
    IS_RUNUO = newConnection ? 0 : 1;
    play.newConnection = newConnection;
    client = std::make_unique<cClient>(nettest::RecordError);
    ASSERT_TRUE(testshard::PlayLoginServer(shard, play)) << shard.Error();
  }

  // Polls the client until `done` holds; false when the wait limit passes first.
  bool PollUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      client->Poll();
      SDL_Delay(1);
    }
    return done();
  }

  std::vector<uint8_t> ReceivedIds() const {
    std::vector<uint8_t> ids;
    for (const auto& packet : shard.Received()) ids.push_back(packet.Id());
    return ids;
  }

  nettest::SettingsGuard settings;
  testshard::TestShard shard;
  testshard::LoginPlay play;
  std::unique_ptr<cClient> client;
};

TEST_F(Loopback, LogsInAndSwitchesToCompressionOnTheSameConnection) {
  LogIn(false);
  EXPECT_EQ(shard.Seeds(), std::vector<uint32_t>{1});
  EXPECT_EQ(ReceivedIds(), (std::vector<uint8_t>{0x80, 0xA0, 0x91}));
  const Bytes& login = shard.Received()[0].bytes;
  EXPECT_EQ(std::string(login.begin() + 1, login.begin() + 5), "user");
  EXPECT_EQ(std::string(login.begin() + 31, login.begin() + 37), "secret");
  EXPECT_EQ(login[61], 1);
  const Bytes& gameLogin = shard.Received()[2].bytes;
  EXPECT_EQ(Bytes(gameLogin.begin() + 1, gameLogin.begin() + 5), Hex("7F 00 00 01"));  // the relay's key
  EXPECT_TRUE(client->Compressed());

  testshard::ClientPacket echo;
  ASSERT_TRUE(shard.Send(testshard::PingPacket(0x5A)));
  ASSERT_TRUE(shard.Expect(0x73, &echo)) << shard.Error();
  EXPECT_EQ(echo.bytes, Hex("73 5A"));

  gGameStarts = 0;
  client->OnStartGame = CountGameStart;
  ASSERT_TRUE(shard.Send(testshard::PausePacket(1)));
  EXPECT_TRUE(PollUntil([this] { return client->Started(); }));
  EXPECT_EQ(gGameStarts, 1);
}

TEST_F(Loopback, LogsInThroughANewConnectionWithTheSeedAgain) {
  LogIn(true);
  EXPECT_EQ(shard.Seeds(), (std::vector<uint32_t>{1, 1}));
  EXPECT_EQ(ReceivedIds(), (std::vector<uint8_t>{0x80, 0xA0, 0x91}));
  EXPECT_TRUE(client->Compressed());
  testshard::ClientPacket echo;
  ASSERT_TRUE(shard.Send(testshard::PingPacket(1)));
  ASSERT_TRUE(shard.Expect(0x73, &echo)) << shard.Error();
}

TEST_F(Loopback, FramesManyPacketsInOneSendAndOnePacketAcrossManySends) {
  LogIn(false);
  ASSERT_TRUE(shard.SendBatch({testshard::PingPacket(1), testshard::PingPacket(2), testshard::PingPacket(3)}));
  for (uint8_t sequence = 1; sequence <= 3; ++sequence) {
    testshard::ClientPacket echo;
    ASSERT_TRUE(shard.Expect(0x73, &echo)) << shard.Error();
    EXPECT_EQ(echo.bytes, Bytes({0x73, sequence}));
  }

  // A 300-byte packet and a ping, sent a byte at a time with polls in between.
  Bytes big = Hex("F0 01 2C");
  big.resize(300, 0x41);
  big.insert(big.end(), {0x73, 0x04});
  const Bytes coded = testshard::HuffmanCompress(big);
  testing::internal::CaptureStdout();
  for (uint8_t byte : coded) {
    ASSERT_TRUE(shard.SendRaw({byte}));
    client->Poll();
  }
  testshard::ClientPacket echo;
  ASSERT_TRUE(shard.Expect(0x73, &echo)) << shard.Error();
  EXPECT_EQ(echo.bytes, Hex("73 04"));
  EXPECT_EQ(Count(testing::internal::GetCapturedStdout(), "Unknown Packet: f0 (300 bytes)"), 1u);
}

TEST_F(Loopback, BurstThatDecodesPastTheReceiveBufferArrivesWhole) {
  LogIn(false);
  std::vector<Bytes> pings;
  for (int i = 0; i < 40000; ++i) pings.push_back(testshard::PingPacket(static_cast<uint8_t>(i % 2)));
  ASSERT_TRUE(shard.SendBatch(pings));
  for (int i = 0; i < 40000; ++i) {
    testshard::ClientPacket echo;
    ASSERT_TRUE(shard.Expect(0x73, &echo)) << "echo " << i << ": " << shard.Error();
    ASSERT_EQ(echo.bytes[1], i % 2) << "echo " << i;
  }
}

TEST_F(Loopback, ServerClosingIsReportedOnce) {
  LogIn(false);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(shard.Send(testshard::PingPacket(1)));
  shard.CloseConnection();
  EXPECT_TRUE(PollUntil([this] { return !client->Connected(); }));
  for (int frame = 0; frame < 20; ++frame) client->Poll();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(log, "SDLNet_TCP_"), 1u) << log;
  EXPECT_EQ(nettest::Errors(), std::vector<int>{kNetErrorConnect});
}

// The demo of the shard's command: the client picks the shard and its one character as a
// script would, says a word and leaves, which ends the demo. The record names every packet in
// order, with its fields and without the password.
TEST_F(Loopback, DemoPlaysTheLoginAndTheWorldAndRecordsWhatTheClientSent) {
  testsupport::ScratchDir folder;
  testshard::RecordFile record;
  ASSERT_TRUE(record.Open(folder.File("record")));
  shard.SetRecorder([&](const testshard::ClientPacket& packet) { record.Write(packet); });
  testshard::DemoPlay demo;
  demo.account = {LOGIN, PASSWORD};
  demo.timeLimit = std::chrono::seconds(20);
  client = std::make_unique<cClient>(nettest::RecordError);
  shard.SetPump([&] {
    if (!client) return;
    client->Poll();
    if (!client->Servers().empty()) client->SelectServer(client->Servers().back().id);
    if (!client->Characters().empty()) client->SelectCharacter(static_cast<uint8_t>(client->Characters().front().id));
    if (!client->Started()) return;
    client->SendSpeech("hello", 0);
    client.reset();
  });
  ASSERT_TRUE(testshard::PlayDemo(shard, demo)) << shard.Error();
  EXPECT_EQ(ReceivedIds(), (std::vector<uint8_t>{0x80, 0xA0, 0x91, 0x5D, 0xBD, 0xAD}));

  std::vector<testshard::RecordEntry> entries;
  std::string error;
  ASSERT_TRUE(testshard::ReadRecord(folder.File("record"), &entries, &error)) << error;
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"account_login", "select_shard", "game_login", "play_character",
                                             "client_version", "speech"}));
  EXPECT_EQ(entries[0].fields["account"], "user");
  EXPECT_EQ(entries[1].fields["index"], "1");
  EXPECT_EQ(entries[5].fields["text"], "hello");
  EXPECT_EQ(folder.Read("record").find(PASSWORD), std::string::npos);
}

// A wrong password is denied; the next try, on a new connection, comes in.
TEST_F(Loopback, DemoDeniesAWrongPasswordAndLetsTheClientTryAgain) {
  testshard::DemoPlay demo;
  demo.account = {LOGIN, PASSWORD};
  demo.timeLimit = std::chrono::seconds(20);
  PASSWORD = "guess";
  client = std::make_unique<cClient>(nettest::RecordError);
  shard.SetPump([&] {
    if (!client) return;
    client->Poll();
    if (!nettest::Errors().empty() && PASSWORD == "guess") {
      PASSWORD = *demo.account.password;
      client = std::make_unique<cClient>(nettest::RecordError);
      return;
    }
    if (!client->Servers().empty()) client->SelectServer(client->Servers().front().id);
    if (!client->Characters().empty()) client->SelectCharacter(static_cast<uint8_t>(client->Characters().front().id));
    if (client->Started()) client.reset();
  });
  ASSERT_TRUE(testshard::PlayDemo(shard, demo)) << shard.Error();
  ASSERT_FALSE(nettest::Errors().empty());
  EXPECT_EQ(nettest::Errors().front(), 5);  // the login denied for a wrong account or password
  EXPECT_EQ(ReceivedIds(), (std::vector<uint8_t>{0x80, 0x80, 0xA0, 0x91, 0x5D, 0xBD}));
}

std::vector<std::string> gDialogLines;
uint32_t gFirstGoods = 0, gTradeBox = 0;
void HearBuyOffer(uint32_t item, int, int amount, int, int price, const char* description) {
  if (!gFirstGoods) gFirstGoods = item;
  gDialogLines.push_back("buy " + std::string(description) + " " + std::to_string(amount) + " at " +
                         std::to_string(price));
}
void HearSellOffer(uint32_t, int, int amount, int, int price, const char* name) {
  gDialogLines.push_back("sell " + std::string(name) + " " + std::to_string(amount) + " at " + std::to_string(price));
}
void HearTradeStart(uint32_t ownBox, uint32_t, const char* partner) {
  gTradeBox = ownBox;
  gDialogLines.push_back("trade with " + std::string(partner));
}
void HearTradeAdd(int, uint32_t, int amount, int, int, int) {
  gDialogLines.push_back("offered " + std::to_string(amount));
}
void HearTradeCheck(uint32_t first, uint32_t second, int closed) {
  gDialogLines.push_back("checks " + std::to_string(first) + " " + std::to_string(second) + " " +
                         std::to_string(closed));
}
void HearSpeech(const char* text, const char* speaker, uint32_t, int) {
  gDialogLines.push_back(std::string(speaker) + ": " + text);
}

// The dialogs that the command line asks for open as the player enters: Mira's stock with her
// prices, what she would buy of the backpack at half of them, and Aldric's trade with his offer.
// Mira sells what the player chose, and Aldric accepts the trade as soon as the player does.
TEST_F(Loopback, DemoOpensTheVendorListsAndATradeAsThePlayerEntersAndAnswersThem) {
  testshard::DemoPlay demo;
  demo.timeLimit = std::chrono::seconds(20);
  demo.walkerPace = std::chrono::hours(1);  // the walker keeps quiet
  demo.dialogs = {testshard::DemoDialog::Buy, testshard::DemoDialog::Sell, testshard::DemoDialog::Trade};
  gDialogLines.clear();
  gFirstGoods = gTradeBox = 0;
  client = std::make_unique<cClient>(nettest::RecordError);
  client->OnBuyWindowAdd = HearBuyOffer;
  client->OnSellWindowAdd = HearSellOffer;
  client->OnTradeStart = HearTradeStart;
  client->OnTradeAdd = HearTradeAdd;
  client->OnTradeCheck = HearTradeCheck;
  client->OnSpeech = HearSpeech;
  bool chosen = false;
  shard.SetPump([&] {
    if (!client) return;
    client->Poll();
    if (!client->Servers().empty()) client->SelectServer(client->Servers().front().id);
    if (!client->Characters().empty()) client->SelectCharacter(static_cast<uint8_t>(client->Characters().front().id));
    if (gDialogLines.size() == 10 && !chosen) {
      chosen = true;
      client->UpdateBuyList(gFirstGoods, 2, 1);
      client->SendBuyItems();
      client->SendTradeCheck(gTradeBox, 1, 0);
    }
    if (gDialogLines.size() == 14) client.reset();
  });
  ASSERT_TRUE(testshard::PlayDemo(shard, demo)) << shard.Error();
  EXPECT_EQ(gDialogLines,
            (std::vector<std::string>{"buy shirt 20 at 12", "buy long pants 20 at 10", "buy floppy hat 20 at 8",
                                      "buy bag 20 at 4", "sell bag 1 at 2", "sell shirt 1 at 6", "trade with Aldric",
                                      "offered 100", "offered 1", "Aldric: A fair trade: this for whatever you offer.",
                                      "Mira: That is 24 gold. Thank you!", "checks 1 1 0", "checks 0 0 1",
                                      "Aldric: Done, and well done."}));
}

// Aldric's dialog comes as the player enters, and he answers the button pressed in it.
TEST_F(Loopback, DemoAnswersTheButtonOfItsServerDialog) {
  testshard::DemoPlay demo;
  demo.timeLimit = std::chrono::seconds(20);
  demo.walkerPace = std::chrono::hours(1);
  demo.dialogs = {testshard::DemoDialog::Gump};
  gDialogLines.clear();
  client = std::make_unique<cClient>(nettest::RecordError);
  client->OnSpeech = HearSpeech;
  bool replied = false;
  shard.SetPump([&] {
    if (!client) return;
    client->Poll();
    if (!client->Servers().empty()) client->SelectServer(client->Servers().front().id);
    if (!client->Characters().empty()) client->SelectCharacter(static_cast<uint8_t>(client->Characters().front().id));
    if (!replied && !pGUIHandler.Controls().empty()) {
      replied = true;
      client->SendGumpReply(testshard::kGuardSerial, 0xA1D1, 1);
    }
    if (!gDialogLines.empty()) client.reset();
  });
  ASSERT_TRUE(testshard::PlayDemo(shard, demo)) << shard.Error();
  EXPECT_TRUE(replied);
  EXPECT_EQ(gDialogLines, std::vector<std::string>{"Aldric: Good. The lamp post stands by the inn."});
}

// Asked to, the shard goes away once the player is in the world, and the client hears of it.
TEST_F(Loopback, DemoGoesAwayInTheWorldWhenAsked) {
  testshard::DemoPlay demo;
  demo.timeLimit = std::chrono::seconds(20);
  demo.vanishAfter = std::chrono::milliseconds(0);
  client = std::make_unique<cClient>(nettest::RecordError);
  shard.SetPump([&] {
    client->Poll();
    if (!client->Servers().empty()) client->SelectServer(client->Servers().front().id);
    if (!client->Characters().empty()) client->SelectCharacter(static_cast<uint8_t>(client->Characters().front().id));
  });
  ASSERT_TRUE(testshard::PlayDemo(shard, demo)) << shard.Error();
  EXPECT_TRUE(PollUntil([] { return !nettest::Errors().empty(); }));
  EXPECT_EQ(nettest::Errors(), std::vector<int>{kNetErrorConnect});
}

// The shard never waits past its limit: neither for a client that does not come, nor for
// one that falls silent, nor past the end of the play.
TEST_F(Loopback, ShardGivesUpOnAClientThatDoesNotComeOrFallsSilent) {
  shard.SetWaitLimit(std::chrono::milliseconds(50));
  EXPECT_FALSE(shard.Accept());
  EXPECT_EQ(shard.Error(), "no client connected");

  client = std::make_unique<cClient>(nettest::RecordError);
  ASSERT_TRUE(shard.Accept()) << shard.Error();
  uint32_t seed = 0;
  ASSERT_TRUE(shard.ReadSeed(&seed)) << shard.Error();
  ASSERT_TRUE(shard.Expect(0x80)) << shard.Error();
  EXPECT_FALSE(shard.ReadPacket(nullptr));
  EXPECT_EQ(shard.Error(), "timed out waiting for the client");

  shard.SetWaitLimit(std::chrono::minutes(10));
  shard.SetEndOfPlay(std::chrono::steady_clock::now());
  EXPECT_FALSE(shard.ReadPacket(nullptr));
  EXPECT_EQ(shard.Error(), "timed out waiting for the client");
}

TEST_F(Loopback, UnreachableServerReportsTheFailedOpenAndSendsNothing) {
  {
    testshard::TestShard gone;
    PORT = gone.Port();
  }
  testing::internal::CaptureStderr();
  client = std::make_unique<cClient>(nettest::RecordError);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.rfind("SDLNet_TCP_Open: ", 0), 0u) << log;
  EXPECT_NE(log.find("\nNET | Could not Connect\n"), std::string::npos) << log;
  EXPECT_EQ(nettest::Errors(), std::vector<int>{kNetErrorConnect});
  EXPECT_FALSE(client->Connected());
}

}  // namespace
