// The receive path of the network client without sockets: the fake transport stands for the
// server.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "Config.h"
#include "Logger.h"
#include "NetTestSupport.h"
#include "net/Client.h"
#include "testshard/HuffmanEncoder.h"
#include "testshard/ShardPackets.h"

using nettest::Bytes;
using nettest::Count;
using nettest::Hex;

namespace {

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Fits the text to exactly width bytes: a shorter one is padded with zeros, a longer one is cut
// without a closing zero. "user" at width 30 gives 4 letters and 26 zeros.
Bytes Field(const std::string& text, size_t width) {
  Bytes field(text.begin(), text.end());
  field.resize(width, 0);
  return field;
}

const Bytes kRelay = Hex("8C 0A 00 00 01 0A 21 00 00 00 2A");  // 10.0.0.1:2593, key 42

class ClientStream : public testing::Test {
 protected:
  void SetUp() override {
    // The error list outlives a test, so what an earlier one recorded has to go before exact
    // comparisons are made.
    nettest::Errors().clear();
    SERVER = "login.test";
    PORT = 2593;
    LOGIN = "user";
    PASSWORD = "secret";
    CLIENT_KEY = 1;
    // With 1 a relay keeps the open connection; the tests of reconnecting set 0 before they feed
    // the relay.
    IS_RUNUO = 1;
  }

  // A connected client whose login bytes are already forgotten.
  std::unique_ptr<cClient> Connect(bool compressed = false) {
    auto client = std::make_unique<cClient>(nettest::RecordError);
    // The relay is what switches the client to compressed input, so feeding one is enough to reach
    // that state. Afterwards Feed must be given Huffman-coded bytes.
    if (compressed) client->ProcessData(kRelay.data(), kRelay.size());
    // Construction sent the seed and account login, and a relay adds the game login. Forgetting
    // them lets a test compare the whole of what is sent with its own answers.
    network.sent.clear();
    return client;
  }

  // Hands the bytes straight to ProcessData, as one receive. Tests that need the transport's queue
  // or its closing use Deliver and Poll instead.
  static void Feed(cClient& client, const Bytes& bytes) { client.ProcessData(bytes.data(), bytes.size()); }

  nettest::SettingsGuard settings;
  nettest::FakeNetwork network;
};

TEST_F(ClientStream, ConstructionSendsTheSeedThenTheAccountLogin) {
  // The seed is the client key with its lowest byte first: 0x12345678 goes out as 78 56 34 12.
  for (const auto& [key, seed] : {std::pair{1, Hex("01 00 00 00")}, std::pair{0x12345678, Hex("78 56 34 12")}}) {
    CLIENT_KEY = key;
    network.sent.clear();
    cClient client(nettest::RecordError);
    const Bytes login = Join({Hex("80"), Field("user", 30), Field("secret", 30), Hex("01")});
    EXPECT_EQ(network.sent, Join({seed, login}));
  }
  // Only the sent bytes are cleared in the loop, so the opens of both clients have added up.
  ASSERT_EQ(network.opens.size(), 2u);
  EXPECT_EQ(network.opens[0], (std::pair<std::string, uint16_t>("login.test", 2593)));
}

TEST_F(ClientStream, LongLoginIsCutTo29Characters) {
  LOGIN = std::string(40, 'L');
  cClient client(nettest::RecordError);
  // The account field starts after 4 seed bytes and the packet id, at offset 5, and takes 30
  // bytes. Its last byte must stay zero, which leaves room for 29 letters.
  EXPECT_EQ(Bytes(network.sent.begin() + 5, network.sent.begin() + 35), Field(std::string(29, 'L'), 30));
}

// A failure of the connection itself reaches the script (its error screen) before the log line;
// a host that does not resolve, or a socket set that cannot be made, is logged first.
TEST_F(ClientStream, FailedConnectReportsItsErrorAndSendsNothing) {
  const struct {
    int code;
    const char* error;
    bool connecting;
    const char* log;
  } cases[] = {
      {kNetErrorConnect, "SDLNet_TCP_Open: refused", true, "error 3\nSDLNet_TCP_Open: refused\n"},
      {kNetErrorSocketSet, "SDLNet_AddSocket: full", true, "error 1\nSDLNet_AddSocket: full\n"},
      {kNetErrorSocketSet, "SDLNet_AllocSocketSet: no memory", false, "SDLNet_AllocSocketSet: no memory\nerror 1\n"},
      {kNetErrorResolve, "SDLNet_ResolveHost: unknown", false, "SDLNet_ResolveHost: unknown\nerror 2\n"},
  };
  for (const auto& c : cases) {
    nettest::Errors().clear();
    network.openError = c.code;
    network.openErrorText = c.error;
    network.openFailedConnecting = c.connecting;
    testing::internal::CaptureStderr();
    // The callback writes to the same log as the client, so the captured text shows which came
    // first, the callback or the client's own error line.
    cClient client([](int code) {
      nettest::RecordError(code);
      pLog.Write("error %d", code);
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.log) + "NET | Could not Connect\n");
    EXPECT_EQ(nettest::Errors(), std::vector<int>{c.code});
    EXPECT_FALSE(client.Connected());
    EXPECT_TRUE(network.sent.empty());
  }
}

// Pings are answered with their own bytes, so the answers show which packets were
// dispatched, in which order, and that none was dispatched twice.
class FramedStream : public ClientStream, public testing::WithParamInterface<bool> {};

TEST_P(FramedStream, PacketsAreFramedWhereverTheReceivesCutThem) {
  const bool compressed = GetParam();
  // Pings stand between packets of fixed length (4E, 6 bytes) and packets that carry their length
  // (F0, 5 bytes; 1C, 8 bytes). One wrongly measured packet would shift the stream and spoil the
  // pings after it.
  const Bytes plain = Join({Hex("73 01"), Hex("F0 00 05 AA BB"), Hex("73 02"), Hex("4E 01 02 03 04 05"),
                            Hex("1C 00 08 01 02 03 04 05"), Hex("73 03")});
  const Bytes stream = compressed ? testshard::HuffmanCompress(plain) : plain;
  // The fixed seed makes the cuts the same on every run, so a failure can be repeated.
  std::mt19937 random(3);
  // The stream arrives whole, then byte by byte, then, for 0, in random pieces of 1 to 4 bytes.
  for (size_t piece : {stream.size(), size_t{1}, size_t{0}}) {
    auto client = Connect(compressed);
    testing::internal::CaptureStdout();
    for (size_t at = 0; at < stream.size();) {
      // The last piece is clipped to what remains: with 3 bytes left, a draw of 4 feeds 3.
      const size_t n = std::min(stream.size() - at, piece ? piece : 1 + random() % 4);
      client->ProcessData(stream.data() + at, n);
      at += n;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(network.sent, Hex("73 01 73 02 73 03")) << "pieces of " << piece;
    EXPECT_EQ(Count(out, "Unknown Packet: f0 (5 bytes)"), 1u) << out;
    // Together with the line above, this shows that F0 alone was unknown: 4E and 1C were
    // recognised.
    EXPECT_EQ(Count(out, "Unknown Packet"), 1u) << out;
  }
}

TEST_P(FramedStream, MalformedLengthEndsTheConnectionOnce) {
  const bool compressed = GetParam();
  // The length counts the id and its own two bytes, so anything below 3 cannot be a packet.
  for (const char* bad : {"F0 00 00", "F0 00 01", "A9 00 02"}) {
    nettest::Errors().clear();
    auto client = Connect(compressed);
    const Bytes plain = Join({Hex("73 01"), Hex(bad), Hex("73 02 73 03")});
    testing::internal::CaptureStderr();
    Feed(*client, compressed ? testshard::HuffmanCompress(plain) : plain);
    // Input after the end must be ignored, and neither it nor the poll may report the error again.
    Feed(*client, Hex("73 04"));
    client->Poll();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(network.sent, Hex("73 01")) << bad;
    EXPECT_EQ(Count(log, "NET | Warning: lost packet stream"), 1u) << log;
    EXPECT_EQ(nettest::Errors(), std::vector<int>{kNetErrorConnect}) << bad;
    EXPECT_FALSE(client->Connected());
    EXPECT_EQ(network.connectionsOpen, 0) << bad;
  }
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, FramedStream, testing::Bool());

TEST_F(ClientStream, BurstDecodingPastTheReceiveBufferArrivesWhole) {
  Bytes plain;
  for (int i = 0; i < 40000; ++i) plain.insert(plain.end(), {0x73, static_cast<uint8_t>(i % 2)});  // 10 or 13 bits each
  // About 20000 × 10 + 20000 × 13 bits, or 57500 bytes, that decode to 80000. The two assertions
  // below keep this premise true if the buffer size changes.
  const Bytes coded = testshard::HuffmanCompress(plain);
  ASSERT_LT(coded.size(), cClient::kReceiveBufferSize);  // one receive...
  ASSERT_GT(plain.size(), cClient::kReceiveBufferSize);  // ...that decodes past the buffer
  auto client = Connect(true);
  // Goes through the transport and Poll, so that the client's own receive buffer is used.
  network.Deliver(coded);
  client->Poll();
  EXPECT_EQ(network.sent, plain);
}

TEST_F(ClientStream, CompressionStartsRightAfterTheRelay) {
  auto client = Connect();
  // What comes in the same receive as the relay is still plain.
  Feed(*client, Join({kRelay, Hex("73 05")}));
  EXPECT_TRUE(client->Compressed());
  const Bytes gameLogin = Join({Hex("91 00 00 00 2A"), Field("user", 30), Field("secret", 30)});
  // The game login comes first because the relay is handled before the ping behind it.
  EXPECT_EQ(network.sent, Join({gameLogin, Hex("73 05")}));
  network.sent.clear();
  Feed(*client, testshard::HuffmanCompress(Hex("73 06")));
  EXPECT_EQ(network.sent, Hex("73 06"));
}

TEST_F(ClientStream, RelayKeepsTheConnectionWithRunUO) {
  auto client = Connect();
  testing::internal::CaptureStdout();
  Feed(*client, kRelay);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Relay: 10.0.0.1:2593\n");
  // The one open is that of construction; the relay added none.
  EXPECT_EQ(network.opens.size(), 1u);
  EXPECT_EQ(Bytes(network.sent.begin(), network.sent.begin() + 5), Hex("91 00 00 00 2A"));  // no seed
  EXPECT_TRUE(client->Connected());
}

TEST_F(ClientStream, RelayOpensANewConnectionWithoutRunUO) {
  IS_RUNUO = 0;
  // Differs from the relay's key 42, so the expected bytes show that the new connection's seed
  // comes from CLIENT_KEY and the game login's key from the relay.
  CLIENT_KEY = 0x0102;
  struct Case {
    const char* address;
    std::string host;
    uint16_t port;
  };
  // An address of all FF stands for the configured SERVER, and port 0 for the configured PORT;
  // each is replaced on its own. 13 88 is port 5000, high byte first.
  for (const Case& c : {Case{"C8 01 02 FE 13 88", "200.1.2.254", 5000}, Case{"FF FF FF FF 00 00", "login.test", 2593},
                        Case{"FF FF FF FF 13 88", "login.test", 5000}, Case{"7F 00 00 01 00 00", "127.0.0.1", 2593}}) {
    auto client = Connect();
    // Drops the open made by construction, leaving only the relay's to count.
    network.opens.clear();
    // The ping after the relay came on the old connection and is not the new one's.
    Feed(*client, Join({Hex("8C"), Hex(c.address), Hex("00 00 00 2A"), Hex("73 09")}));
    ASSERT_EQ(network.opens.size(), 1u);
    EXPECT_EQ(network.opens[0], (std::pair<std::string, uint16_t>(c.host, c.port)));
    const Bytes gameLogin = Join({Hex("91 00 00 00 2A"), Field("user", 30), Field("secret", 30)});
    EXPECT_EQ(network.sent, Join({Hex("02 01 00 00"), gameLogin})) << c.address;
    EXPECT_TRUE(client->Compressed());
    EXPECT_EQ(network.connectionsOpen, 1) << "the first connection is released";
  }
}

TEST_F(ClientStream, FailedRelayReconnectionIsReportedOnce) {
  IS_RUNUO = 0;
  auto client = Connect();
  // Set only after Connect, so that the first connection succeeds and the relay's fails.
  network.openError = kNetErrorConnect;
  testing::internal::CaptureStderr();
  Feed(*client, kRelay);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "SDLNet_TCP_Open: refused\nNET | Could not Reconnect\n");
  EXPECT_EQ(nettest::Errors(), std::vector<int>{kNetErrorConnect});
  EXPECT_TRUE(network.sent.empty());
  EXPECT_FALSE(client->Connected());
}

TEST_F(ClientStream, ServerClosingIsReportedOnceAfterWhatCameBeforeIt) {
  auto client = Connect();
  network.Deliver(Hex("73 07"));
  network.DeliverClose();
  testing::internal::CaptureStderr();
  // The first polls take the ping and the closing; the rest show that a closed client stays silent
  // when polled every frame.
  for (int frame = 0; frame < 5; ++frame) client->Poll();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(network.sent, Hex("73 07"));
  EXPECT_EQ(log, "SDLNet_TCP_Recv: connection closed by the server\n");
  EXPECT_EQ(nettest::Errors(), std::vector<int>{kNetErrorConnect});
  EXPECT_FALSE(client->Connected());
  EXPECT_EQ(network.connectionsOpen, 0);
}

TEST_F(ClientStream, FailedSendReleasesTheConnectionAndIsReportedOnce) {
  auto client = Connect();
  network.sendFails = true;
  testing::internal::CaptureStderr();
  // The answer to the first ping already fails. The second ping is in the same receive and must
  // not lead to another send or report.
  Feed(*client, Hex("73 01 73 02"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "SDLNet_TCP_Send: broken pipe\n");
  EXPECT_EQ(nettest::Errors(), std::vector<int>{kNetErrorConnect});
  EXPECT_FALSE(client->Connected());
  EXPECT_EQ(network.connectionsOpen, 0);
}

int gGameStarts = 0;
void CountGameStart() { ++gGameStarts; }

TEST_F(ClientStream, FirstPauseStartsTheGameOnlyWithAStartHandler) {
  auto client = Connect();
  // Without a handler the pause leaves the client unstarted, so a later pause can still start the
  // game.
  Feed(*client, Hex("33 01"));
  EXPECT_FALSE(client->Started());

  // The counter is global and keeps its value when the test is repeated in one process.
  gGameStarts = 0;
  client->OnStartGame = CountGameStart;
  // Two pauses in one receive: the first starts the game, the second must not call the handler
  // again.
  Feed(*client, Hex("33 01 33 00"));
  EXPECT_TRUE(client->Started());
  EXPECT_EQ(gGameStarts, 1);
}

}  // namespace
