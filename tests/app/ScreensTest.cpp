// The program's own screens, used as a player uses them: keys and clicks go through the X
// server to the program, which plays against the test shard driven step by step from here.
// Each test saves a picture of the screens it passes through in build/screenshots.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "ProgramOnScreen.h"
#include "testshard/LoginPlay.h"
#include "testshard/PlayPackets.h"
#include "testshard/ShardPackets.h"
#include "testshard/TestShard.h"
#include "testshard/TradePackets.h"
#include "testshard/TradePlay.h"
#include "testshard/WorldPackets.h"
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

bool Contains(const std::vector<uint8_t>& bytes, size_t offset, const std::string& text) {
  return offset + text.size() <= bytes.size() &&
         std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

testshard::CharacterList OneCharacter() {
  testshard::CharacterList characters;
  characters.slots = {"Demo", "", "", "", ""};
  characters.cities = {{0, "Yew", "The Empath Abbey"}, {1, "Britain", "Sweet Dreams Inn"}, {2, "Minoc", "Barnacle"}};
  return characters;
}

class Screens : public ProgramOnScreen {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramOnScreen::SetUp());
    if (IsSkipped()) return;
    shard_.SetWaitLimit(30s);
    WriteConfig(shard_.Port());
  }

  // The shard's side of the login up to the character list, which it sends.
  void PlayUpToCharacters(const testshard::CharacterList& characters) {
    ASSERT_TRUE(testshard::AcceptAccountLogin(shard_)) << shard_.Error();
    ASSERT_TRUE(shard_.Send(testshard::ShardListPacket({{0, "Quarn Test Shard"}}))) << shard_.Error();
    WaitFor("CSL | screen: shards");
    Click(FormControl("shards.xml", "choose"));
    ASSERT_TRUE(shard_.Expect(0xA0)) << shard_.Error();
    ASSERT_TRUE(testshard::RelayToGameServer(shard_, testshard::LoginPlay{})) << shard_.Error();
    ASSERT_TRUE(shard_.Send(testshard::CharacterListPacket(characters))) << shard_.Error();
    WaitFor("CSL | screen: characters");
  }
  // Through the screens into the world with the one character.
  void EnterWorld() {
    Start();
    WaitFor("CSL | screen: login");
    LogIn("tester", "secret");
    PlayUpToCharacters(OneCharacter());
    Click(FormControl("chars.xml", "play"));
    ASSERT_TRUE(shard_.Expect(0x5D)) << shard_.Error();
    ASSERT_TRUE(shard_.Send(testshard::LoginConfirmPacket(kPlayer, 0x190, 93, 115, 0, 0)));
    WaitFor("CSL | screen: world");
  }
  // The client's next packet of that id; the ones before it are passed over.
  bool Await(uint8_t id, testshard::ClientPacket* packet = nullptr) {
    testshard::ClientPacket read;
    do {
      if (!shard_.ReadPacket(&read)) return false;
    } while (read.Id() != id);
    if (packet) *packet = read;
    return true;
  }
  static uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes.at(at)) << 24 | uint32_t(bytes.at(at + 1)) << 16 | uint32_t(bytes.at(at + 2)) << 8 |
           bytes.at(at + 3);
  }
  static constexpr uint32_t kPlayer = 0x00000101;
  static constexpr uint32_t kBackpack = 0x40000010;

  testshard::TestShard shard_;
};


// The whole road: the login with the typed account and password, the second of two shards by a
// double click, the character by Play, the world, and out through the quit question.
TEST_F(Screens, APlayerLogsInChoosesShardAndCharacterAndQuits) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login"));
  Shoot("screens_login");
  ASSERT_NO_FATAL_FAILURE(LogIn("tester", "secret"));
  testshard::ClientPacket login;
  ASSERT_TRUE(testshard::AcceptAccountLogin(shard_, &login)) << shard_.Error();
  EXPECT_TRUE(Contains(login.bytes, 1, std::string("tester") + '\0'));
  EXPECT_TRUE(Contains(login.bytes, 31, std::string("secret") + '\0'));

  ASSERT_TRUE(shard_.Send(testshard::ShardListPacket({{3, "Quarn Test Shard"}, {7, "Second Shard"}})));
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: shards"));
  Shoot("screens_shards");
  const Point second = FormControl("shards.xml", "row1");
  x_.DoubleClick(window_, second.x, second.y);
  testshard::ClientPacket shard;
  ASSERT_TRUE(shard_.Expect(0xA0, &shard)) << shard_.Error();
  ASSERT_EQ(shard.bytes.size(), 3u);
  EXPECT_EQ(shard.bytes[2], 7);

  ASSERT_TRUE(testshard::RelayToGameServer(shard_, testshard::LoginPlay{})) << shard_.Error();
  ASSERT_TRUE(shard_.Send(testshard::CharacterListPacket(OneCharacter())));
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: characters"));
  Shoot("screens_characters");
  Click(FormControl("chars.xml", "play"));
  testshard::ClientPacket play;
  ASSERT_TRUE(shard_.Expect(0x5D, &play)) << shard_.Error();
  // The first slot; the account's name stands in the character's field.
  ASSERT_EQ(play.bytes.size(), 73u);
  EXPECT_TRUE(Contains(play.bytes, 5, std::string("tester") + '\0'));
  EXPECT_EQ(play.bytes[68], 0);

  ASSERT_TRUE(shard_.Send(testshard::LoginConfirmPacket(1, 0x190, 93, 115, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: world"));
  Shoot("screens_world");
  ASSERT_NO_FATAL_FAILURE(QuitThroughTheQuestion());
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A refused password is named on the login screen, and the player tries again at once.
TEST_F(Screens, ADeniedLoginIsShownAndThePlayerTriesAgain) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login"));
  ASSERT_NO_FATAL_FAILURE(LogIn("tester", "wrong"));
  ASSERT_TRUE(testshard::AcceptAccountLogin(shard_)) << shard_.Error();
  ASSERT_TRUE(shard_.Send(testshard::LoginDeniedPacket(0)));
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | the last connection ended: The account name or the password is not right."));
  Shoot("screens_login_denied");

  // The account stays; the focus is in the password field, which the refused password has left.
  x_.Type(window_, "secret");
  x_.TypeKey(window_, XK_Return);
  testshard::ClientPacket login;
  ASSERT_TRUE(testshard::AcceptAccountLogin(shard_, &login)) << shard_.Error();
  EXPECT_TRUE(Contains(login.bytes, 1, std::string("tester") + '\0'));
  EXPECT_TRUE(Contains(login.bytes, 31, std::string("secret") + '\0'));
  x_.TypeKey(window_, XK_Escape);  // Escape on the login screen ends the program at once
  ASSERT_TRUE(Within(30s, [&] { return program_->HasEnded(); }));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A server where nobody listens: the connection fails while Connect is handled, and the login
// screen that comes back names the reason.
TEST_F(Screens, AServerThatCannotBeReachedIsNamedOnTheLoginScreen) {
  dir_.Write("xml/config.xml", "<CONFIG><NET><SERVER>127.0.0.1</SERVER><PORT>1</PORT><LOGIN></LOGIN></NET></CONFIG>");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login"));
  ASSERT_NO_FATAL_FAILURE(LogIn("tester", "secret"));
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | the last connection ended: The server could not be reached."));
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login", 2));
  Shoot("screens_login_unreachable");
  x_.TypeKey(window_, XK_Escape);
  ASSERT_TRUE(Within(30s, [&] { return program_->HasEnded(); }));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A new character: Create without a name is refused on the screen and sends nothing; with a name
// the request carries the screen's choices, the arrows' changes among them.
TEST_F(Screens, ANewCharacterIsMadeOnTheCreationScreen) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login"));
  ASSERT_NO_FATAL_FAILURE(LogIn("tester", "secret"));
  testshard::CharacterList none = OneCharacter();
  none.slots = {"", "", "", "", ""};
  ASSERT_NO_FATAL_FAILURE(PlayUpToCharacters(none));
  Click(FormControl("chars.xml", "new"));
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: creation"));
  Click(FormControl("create.xml", "create"));
  // Strength up takes from dexterity, the larger of the two others; the next town from Britain.
  Click(FormControl("create.xml", "strmore"));
  Click(FormControl("create.xml", "townnext"));
  Click(FormControl("create.xml", "female"));
  Click(FormControl("create.xml", "name"));
  x_.Type(window_, "Tester");
  usleep(300 * 1000);
  Shoot("screens_creation");
  Click(FormControl("create.xml", "create"));
  testshard::ClientPacket created;
  ASSERT_TRUE(shard_.Expect(0x00, &created)) << shard_.Error();
  const std::vector<uint8_t>& b = created.bytes;
  ASSERT_EQ(b.size(), 104u);
  EXPECT_TRUE(Contains(b, 10, std::string("Tester") + '\0'));
  EXPECT_EQ(b[70], 1);                                    // female
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 71, b.begin() + 74), (std::vector<uint8_t>{45, 25, 10}));
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 74, b.begin() + 80), (std::vector<uint8_t>{40, 50, 27, 50, 17, 0}));
  EXPECT_EQ(b[80] << 8 | b[81], 1002);                    // skin
  EXPECT_EQ(b[82] << 8 | b[83], 0x203B);                  // short hair
  EXPECT_EQ(b[90] << 8 | b[91], 3);                       // Moonglow, which the list lacks
  EXPECT_EQ(b[94] << 8 | b[95], 0);                       // the first slot
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Delete asks, and only the answer sends the deletion of the chosen slot.
TEST_F(Screens, DeletingACharacterAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login"));
  ASSERT_NO_FATAL_FAILURE(LogIn("tester", "secret"));
  ASSERT_NO_FATAL_FAILURE(PlayUpToCharacters(OneCharacter()));
  // The question window stands over the list, 300 x 140.
  XDisplay::Picture before = Picture();
  Click(FormControl("chars.xml", "delete"));
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, kAskLeft, kAskTop, kAskLeft + 300, kAskTop + 140));
  Shoot("screens_delete_question");
  before = Picture();
  Click(FormControl("ask.xml", "no", kAskLeft, kAskTop));
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, kAskLeft, kAskTop, kAskLeft + 300, kAskTop + 140));
  before = Picture();
  Click(FormControl("chars.xml", "delete"));
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, kAskLeft, kAskTop, kAskLeft + 300, kAskTop + 140));
  Click(FormControl("ask.xml", "yes", kAskLeft, kAskTop));
  testshard::ClientPacket deletion;
  ASSERT_TRUE(shard_.Expect(0x83, &deletion)) << shard_.Error();
  ASSERT_GE(deletion.bytes.size(), 35u);
  EXPECT_EQ(std::vector<uint8_t>(deletion.bytes.begin() + 31, deletion.bytes.begin() + 35),
            (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// In the world: the status bar, the journal with what is said, the paperdoll from the tool bar
// and the backpack from the paperdoll's button, war mode on Tab; and the server's going away
// brings the login screen back with the reason.
TEST_F(Screens, TheWorldShowsThePlayersWindows) {
  ASSERT_NO_FATAL_FAILURE(EnterWorld());
  testshard::Mobile player;
  player.serial = kPlayer;
  player.x = 93;
  player.y = 115;
  player.equipment = {{0x40000011, 0x1517, 5, 0x0481},
                      {0x40000012, 0x1539, 4, {}},
                      {0x40000013, 0x203B, 11, uint16_t(1102)},
                      {kBackpack, 0x0E75, 21, {}}};
  testshard::Status status;
  status.serial = kPlayer;
  status.name = "Demo";
  status.type = 1;
  status.hits = 40, status.maxHits = 50, status.mana = 10, status.maxMana = 30, status.stamina = 30,
  status.maxStamina = 40;
  ASSERT_TRUE(shard_.SendBatch({testshard::MobilePacket(player), testshard::StatusPacket(status),
                                testshard::SpeechPacket(0x202, 946, "Guard", "Halt, who goes there?"),
                                testshard::SpeechPacket(0xFFFFFFFF, 946, "", "Welcome to the test shard.")}));

  // The speech line has the keys: what is typed goes to the server, which says it back.
  x_.Type(window_, "hello");
  x_.TypeKey(window_, XK_Return);
  testshard::ClientPacket speech;
  ASSERT_TRUE(Await(0xAD, &speech)) << shard_.Error();
  ASSERT_TRUE(shard_.Send(testshard::UnicodeSpeechPacket(kPlayer, 946, "Demo", u"hello")));
  x_.TypeKey(window_, XK_Tab);
  testshard::ClientPacket war;
  ASSERT_TRUE(Await(0x72, &war)) << shard_.Error();
  EXPECT_EQ(war.bytes.at(1), 1);
  ASSERT_TRUE(shard_.Send(testshard::WarModePacket(1)));

  Click(FormControl("toolbar.xml", "paperdoll", 640 - 208, 8));
  testshard::ClientPacket request;
  ASSERT_TRUE(Await(0x06, &request)) << shard_.Error();
  EXPECT_EQ(U32(request.bytes, 1), 0x80000000 | kPlayer);
  // The first paperdoll stands at (110, 70).
  XDisplay::Picture before = Picture();
  ASSERT_TRUE(shard_.Send(testshard::PaperdollPacket(kPlayer, "Demo the Tester", 0)));
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, 120, 80, 360, 380));
  Click(FormControl("paperdoll.xml", "backpack", 110, 70));
  ASSERT_TRUE(Await(0x06, &request)) << shard_.Error();
  EXPECT_EQ(U32(request.bytes, 1), kBackpack);
  before = Picture();
  ASSERT_TRUE(shard_.SendBatch({testshard::OpenContainerPacket(kBackpack, 0x3C),
                                testshard::ContainerContentsPacket({{0x40000020, 0x0EED, 5, 80, 90, kBackpack},
                                                                    {0x40000021, 0x0E76, 1, 120, 100, kBackpack}})}));
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, 420, 80, 610, 260));
  Shoot("screens_world_windows");

  shard_.CloseConnection();
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | the last connection ended: The connection to the server was lost."));
  Shoot("screens_login_lost");
  x_.TypeKey(window_, XK_Escape);
  ASSERT_TRUE(Within(30s, [&] { return program_->HasEnded(); }));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// The server's own windows in the world, each answered through its controls: a vendor's goods
// bought, a secure trade accepted, a server dialog's button.
TEST_F(Screens, TheServersWindowsAnswerTheServer) {
  ASSERT_NO_FATAL_FAILURE(EnterWorld());
  testshard::VendorGoods goods;
  goods.container = 0x40000030;
  goods.items = {{0x40000031, 0x0F3F, 20, 0, 0, goods.container, 0}, {0x40000032, 0x13B9, 1, 0, 0, goods.container, 0}};
  goods.offers = {{5, "arrows"}, {120, "a viking sword"}};
  XDisplay::Picture before = Picture();
  ASSERT_TRUE(testshard::OfferGoods(shard_, goods)) << shard_.Error();
  // The vendor window stands at (40, 40); its lines begin 64 below, with the arrows at their end.
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, 40, 40, 300, 400));
  for (int more = 0; more < 3; ++more) x_.Click(window_, 40 + 218 + 8, 40 + 64 + 8);
  usleep(300 * 1000);
  Shoot("screens_vendor");
  x_.Click(window_, 40 + 24 + 50, 40 + 318 + 13);
  testshard::ClientPacket purchase;
  ASSERT_TRUE(Await(0x3B, &purchase)) << shard_.Error();
  ASSERT_TRUE(shard_.Send(testshard::BuyDonePacket(goods.container)));
  // One line: the vendor's container, then the layer, the arrows and three of them.
  ASSERT_EQ(purchase.bytes.size(), 15u);
  EXPECT_EQ(U32(purchase.bytes, 9), 0x40000031u);
  EXPECT_EQ(purchase.bytes.at(14), 3);

  testshard::TradeOffer trade;
  trade.partner = 0x202;
  trade.playerBox = 0x40000040;
  trade.partnerBox = 0x40000041;
  trade.name = "Guard";
  trade.items = {{0x40000042, 0x0EED, 50, 30, 30, trade.partnerBox, 0}};
  before = Picture();
  ASSERT_TRUE(testshard::OpenTrade(shard_, trade)) << shard_.Error();
  // The trade window stands at (160, 120); the player's check is at its bottom left.
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, 160, 120, 450, 350));
  // The partner's gold lies in the partner's box, which the empty own box beside it is not.
  const XDisplay::Picture boxes = Picture();
  int differ = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 126; ++x) {
      const uint8_t* own = boxes.At(160 + 14 + x, 120 + 50 + y);
      const uint8_t* other = boxes.At(160 + 150 + x, 120 + 50 + y);
      differ += std::abs(own[0] - other[0]) + std::abs(own[1] - other[1]) + std::abs(own[2] - other[2]) > 48;
    }
  }
  EXPECT_GT(differ, 100) << "the partner's box shows nothing";
  x_.Click(window_, 160 + 30, 120 + 194);
  testshard::ClientPacket check;
  ASSERT_TRUE(Await(0x6F, &check)) << shard_.Error();
  EXPECT_EQ(U32(check.bytes, 4), trade.playerBox);
  EXPECT_EQ(U32(check.bytes, 8), 1u);
  ASSERT_TRUE(shard_.Send(testshard::TradeChecksPacket(trade.playerBox, 1, 1)));
  usleep(300 * 1000);
  Shoot("screens_trade");

  before = Picture();
  ASSERT_TRUE(shard_.Send(testshard::GumpPacket(0x202, 0x55, 340, 260,
                                                "{ resizepic 0 0 45000 280 140 }{ text 24 24 1153 0 }"
                                                "{ text 24 48 1153 1 }{ button 90 90 45203 45205 1 0 7 }",
                                                {u"Halt, traveller!", u"The road north is closed."})));
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, 340, 260, 620, 400));
  Shoot("screens_gump");
  x_.Click(window_, 340 + 90 + 50, 260 + 90 + 13);
  testshard::ClientPacket reply;
  ASSERT_TRUE(Await(0xB1, &reply)) << shard_.Error();
  EXPECT_EQ(U32(reply.bytes, 3), 0x202u);
  EXPECT_EQ(U32(reply.bytes, 11), 7u);
  ASSERT_NO_FATAL_FAILURE(QuitThroughTheQuestion());
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A form file that does not parse: the log names it, and the screen that needed it says so
// rather than staying blank; closing the window still ends the program.
TEST_F(Screens, AScreenWhoseFormIsDamagedSaysSo) {
  dir_.Write("script/forms/login.xml", "<?xml version=\"1.0\"?>\n<form width=\"300\"><control class=");
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login"));
  EXPECT_EQ(Count("Error: loading in script/forms/login.xml"), 1u)
      << testing::PrintToString(program_->StandardErrorLines());
  // The three lines of the message stand at the top left, on the empty screen.
  const XDisplay::Picture screen = Picture();
  int ink = 0;
  for (int y = 20; y < 80; ++y) {
    for (int x = 20; x < 320; ++x) ink += screen.At(x, y)[0] != screen.At(630, 470)[0] ? 1 : 0;
  }
  EXPECT_GT(ink, 300) << "the screen is blank";
  Shoot("screens_damaged_form");
  x_.Close(window_);
  ASSERT_TRUE(Within(30s, [&] { return program_->HasEnded(); }));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
