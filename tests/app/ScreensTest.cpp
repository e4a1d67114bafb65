// The program's own screens, used as a player uses them: keys and clicks go through the X
// server to the program, which plays against the test shard driven step by step from here.
// Each test saves a picture of the screens it passes through in build/screenshots.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "QuarnProcess.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/TextureWriter.h"
#include "support/ScratchDir.h"
#include "support/XDisplay.h"
// Xlib names a type Status by a macro, which would rename the shard's status record.
#undef Status
#include "testshard/LoginPlay.h"
#include "testshard/PlayPackets.h"
#include "testshard/ShardPackets.h"
#include "testshard/TestShard.h"
#include "testshard/WorldPackets.h"

namespace {

using namespace std::chrono_literals;

struct Point {
  int x = 0, y = 0;
};

const std::string kForms = std::string(QUARN_SOURCE_DIR) + "/script/forms/";

// The middle of a named control of one of the program's forms, for the form at (left, top).
Point FormControl(const std::string& form, const std::string& name, int left = 0, int top = 0) {
  TiXmlDocument document(kForms + form);
  EXPECT_TRUE(document.LoadFile()) << form;
  const TiXmlElement* root = document.RootElement();
  for (const TiXmlElement* control = root ? root->FirstChildElement("control") : nullptr; control;
       control = control->NextSiblingElement("control")) {
    const char* found = control->Attribute("name");
    if (!found || name != found) continue;
    int x = 0, y = 0, width = 0, height = 0;
    control->QueryIntAttribute("left", &x);
    control->QueryIntAttribute("top", &y);
    control->QueryIntAttribute("width", &width);
    control->QueryIntAttribute("height", &height);
    return {left + x + width / 2, top + y + height / 2};
  }
  ADD_FAILURE() << form << " has no control " << name;
  return {};
}

// Where the question window of ask.xml (300 x 140) stands: in the middle of a 640 x 480 screen.
constexpr int kAskLeft = 170, kAskTop = 170;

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

class Screens : public testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_TRUE(x_.IsOpen());
    std::string error;
    ASSERT_TRUE(datawriter::DemoWorld::Write(dir_.Path(), error)) << error;
    ASSERT_TRUE(datawriter::WriteProgramTextures(dir_.Path(), error)) << error;
    namespace fs = std::filesystem;
    fs::copy(std::string(QUARN_SOURCE_DIR) + "/script", dir_.File("script"), fs::copy_options::recursive);
    fs::copy(std::string(QUARN_BINARY_DIR) + "/lang", dir_.File("lang"), fs::copy_options::recursive);
    shard_.SetWaitLimit(30s);
    dir_.Write("xml/config.xml",
               "<CONFIG><NET><SERVER>127.0.0.1</SERVER><PORT>" + std::to_string(shard_.Port()) +
                   "</PORT><LOGIN></LOGIN></NET><SOUND><MUSIC>0</MUSIC><SOUND>0</SOUND></SOUND></CONFIG>");
  }

  void Start() {
    program_ = std::make_unique<QuarnProcess>(dir_.Path(), std::vector<std::string>{});
    ASSERT_TRUE(Within(60s, [&] {
      return ((window_ = x_.FindWindowOf(program_->Pid())) && x_.IsShown(window_)) || program_->HasEnded();
    }));
    ASSERT_FALSE(program_->HasEnded()) << testing::PrintToString(program_->StandardErrorLines());
  }

  static bool Within(std::chrono::seconds bound, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      usleep(50 * 1000);
    }
    return done();
  }
  size_t Count(const std::string& line) const {
    const std::vector<std::string> lines = program_->StandardErrorLines();
    return size_t(std::count(lines.begin(), lines.end(), line));
  }
  // Waits until the program has logged the line `times` times.
  void WaitFor(const std::string& line, size_t times = 1) {
    ASSERT_TRUE(Within(30s, [&] { return Count(line) >= times; }))
        << "no \"" << line << "\" in " << testing::PrintToString(program_->StandardErrorLines());
    // The screen that the line announces is drawn in the frame after it.
    usleep(300 * 1000);
  }
  void Click(const Point& point) { x_.Click(window_, point.x, point.y); }
  void Shoot(const std::string& name) { EXPECT_TRUE(x_.SaveScreenshot(window_, name)); }

  // The login screen's fields, filled as a player does, Tab between them and Enter at the end.
  void LogIn(const std::string& account, const std::string& password) {
    x_.Type(window_, account);
    x_.TypeKey(window_, XK_Tab);
    x_.Type(window_, password);
    x_.TypeKey(window_, XK_Return);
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

  // What no normal session logs: an event that the scripts do not handle, a script error.
  std::vector<std::string> Problems() const {
    const std::regex scriptError(R"(\.csl\([^)]*\) : )");
    std::vector<std::string> problems;
    for (const std::string& line : program_->StandardErrorLines()) {
      if (line.find("Handler - Please Check your Scripts") != std::string::npos || std::regex_search(line, scriptError)) {
        problems.push_back(line);
      }
    }
    return problems;
  }
  // Escape in the world asks, and Quit in the question ends the program.
  void QuitThroughTheQuestion() {
    x_.TypeKey(window_, XK_Escape);
    usleep(500 * 1000);
    Shoot("screens_quit_question");
    Click(FormControl("ask.xml", "yes", kAskLeft, kAskTop));
    ASSERT_TRUE(Within(30s, [&] { return program_->HasEnded(); })) << "the program did not end";
    EXPECT_EQ(program_->ExitStatus(), 0);
  }

  testsupport::ScratchDir dir_;
  XDisplay x_;
  testshard::TestShard shard_;
  std::unique_ptr<QuarnProcess> program_;
  Window window_ = 0;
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

  // The account stays; the focus is in the password field, whose text is replaced.
  for (int i = 0; i < 5; ++i) x_.TypeKey(window_, XK_BackSpace);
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
  Click(FormControl("chars.xml", "delete"));
  usleep(500 * 1000);
  Shoot("screens_delete_question");
  Click(FormControl("ask.xml", "no", kAskLeft, kAskTop));
  Click(FormControl("chars.xml", "delete"));
  usleep(500 * 1000);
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
  ASSERT_TRUE(shard_.Send(testshard::PaperdollPacket(kPlayer, "Demo the Tester", 0)));
  usleep(500 * 1000);
  // The first paperdoll stands at (110, 70).
  Click(FormControl("paperdoll.xml", "backpack", 110, 70));
  ASSERT_TRUE(Await(0x06, &request)) << shard_.Error();
  EXPECT_EQ(U32(request.bytes, 1), kBackpack);
  ASSERT_TRUE(shard_.SendBatch({testshard::OpenContainerPacket(kBackpack, 0x3C),
                                testshard::ContainerContentsPacket({{0x40000020, 0x0EED, 5, 80, 90, kBackpack},
                                                                    {0x40000021, 0x0E76, 1, 120, 100, kBackpack}})}));
  usleep(800 * 1000);
  Shoot("screens_world_windows");

  shard_.CloseConnection();
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | the last connection ended: The connection to the server was lost."));
  Shoot("screens_login_lost");
  x_.TypeKey(window_, XK_Escape);
  ASSERT_TRUE(Within(30s, [&] { return program_->HasEnded(); }));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
