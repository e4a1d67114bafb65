// The player's whole road against the demo shard, as a player goes it: the login, the second
// shard, a new character, the world with walking, the paperdoll, the backpack, an item put on the
// ground, a greeting, and the way out; a refused password; a shard that goes away. Keys and the
// pointer are real X input (the pointer through XTest, which the X server treats as a mouse), so
// every step also passes the program's own event handling. The pictures of the screens go to
// build/screenshots.

#include <gtest/gtest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "ProgramOnScreen.h"
#include "testshard/ClientFields.h"
#include "testshard/DemoPlay.h"

namespace {

using namespace std::chrono_literals;
using testshard::ClientPacket;

constexpr uint32_t kPaperdollRequest = 0x80000000;
constexpr uint32_t kGround = 0xFFFFFFFF;
constexpr int kWidth = 640, kHeight = 480;

class PlayerRoad : public ProgramOnScreen {
 protected:
  // Where the scripts put the first paperdoll and container windows, and what is in them: the
  // backpack on the paperdoll's figure, the demo's shirt in the backpack.
  static constexpr Point kBackpackInPaperdoll = {290, 210}, kPaperdollCross = {356, 85};
  static constexpr Point kShirtInBackpack = {565, 205}, kBackpackCross = {614, 85};

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramOnScreen::SetUp());
    if (IsSkipped()) return;
    WriteConfig(shard_.Port());
    play_.account = {std::string("tester"), std::string("secret")};
    play_.timeLimit = 90s;
    // The walker stands still: the pictures that are compared change by what the player does.
    play_.walkerPace = 3600s;
    play_.narrate = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      story_.push_back(line);
    };
    shard_.SetRecorder([this](const ClientPacket& packet) {
      std::lock_guard<std::mutex> lock(mutex_);
      record_.push_back(packet);
    });
  }
  void TearDown() override {
    program_.reset();  // closes the program's connection, which ends the shard's play
    if (shardThread_.joinable()) shardThread_.join();
  }

  void StartShard() {
    // A step the program never takes fails the shard's play soon after the test has failed.
    shard_.SetWaitLimit(20s);
    shardThread_ = std::thread([this] { shardPlayed_ = testshard::PlayDemo(shard_, play_); });
  }

  std::vector<ClientPacket> Record() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return record_;
  }
  std::vector<std::string> Story() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return story_;
  }
  std::vector<ClientPacket> Sent(uint8_t id) const {
    std::vector<ClientPacket> sent;
    for (const ClientPacket& packet : Record()) {
      if (packet.Id() == id) sent.push_back(packet);
    }
    return sent;
  }
  // Waits until the client has sent `count` packets of the id.
  void AwaitSent(uint8_t id, size_t count) {
    ASSERT_TRUE(Within(30s, [&] { return Sent(id).size() >= count; }))
        << "the client sent " << Sent(id).size() << " packets 0x" << std::hex << int(id) << ", not " << std::dec
        << count << "; the shard: " << testing::PrintToString(Story()) << "; the record: " << Ids();
  }
  std::string Ids() const {
    std::string ids;
    for (const ClientPacket& packet : Record()) {
      char id[8];
      snprintf(id, sizeof id, " %02X", packet.Id());
      ids += id;
    }
    return ids;
  }
  void AwaitStory(const std::string& line) {
    ASSERT_TRUE(Within(30s, [&] {
      const std::vector<std::string> story = Story();
      return std::find(story.begin(), story.end(), line) != story.end();
    })) << "the shard never said \"" << line << "\": " << testing::PrintToString(Story());
  }

  // The pointer glides from one point to the other with the button held, as a hand drags.
  void Drag(const Point& from, const Point& to) {
    x_.MovePointer(window_, from.x, from.y);
    usleep(100 * 1000);
    x_.PressButton(1);
    usleep(100 * 1000);
    for (int step = 1; step <= 8; ++step) {
      x_.MovePointer(window_, from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8);
      usleep(40 * 1000);
    }
    x_.ReleaseButton(1);
  }
  // Steps the client sent after the first `skip` walk requests: requests in the direction of the
  // one before, where a request in a new direction is a turn.
  size_t StepsAfter(size_t skip) const {
    const std::vector<ClientPacket> walks = Sent(0x02);
    size_t steps = 0;
    for (size_t i = std::max<size_t>(skip, 1); i < walks.size(); ++i) {
      if ((walks[i].bytes.at(1) & 7) == (walks[i - 1].bytes.at(1) & 7)) ++steps;
    }
    return steps;
  }
  void ClickHere(const Point& at, unsigned button) {
    x_.MovePointer(window_, at.x, at.y);
    x_.PressButton(button);
    x_.ReleaseButton(button);
  }
  void DoubleClickAt(const Point& at) {
    x_.MovePointer(window_, at.x, at.y);
    for (int click = 0; click < 2; ++click) {
      x_.PressButton(1);
      x_.ReleaseButton(1);
    }
  }

  // Says the words, which open a window of the shard's in the box of the screen.
  void Say(const std::string& words, const std::array<int, 4>& box) {
    const XDisplay::Picture before = Picture();
    x_.Type(window_, words);
    x_.TypeKey(window_, XK_Return);
    ASSERT_NO_FATAL_FAILURE(AwaitChange(before, box[0], box[1], box[2], box[3]));
  }
  // From the shard list that the login brings, the first shard and its first character.
  void PlayTheFirstCharacter() {
    ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: shards"));
    Click(FormControl("shards.xml", "choose"));
    ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: characters"));
    Click(FormControl("chars.xml", "play"));
    ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: world"));
  }
  // From the start to the world with a new character named `name` on the second shard.
  void EnterWorldAsNewCharacter(const std::string& name) {
    StartShard();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login"));
    Shoot("road_login");
    ASSERT_NO_FATAL_FAILURE(LogIn("tester", "secret"));
    ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: shards"));
    Shoot("road_shards");
    const Point second = FormControl("shards.xml", "row1");
    x_.DoubleClick(window_, second.x, second.y);
    ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: characters"));
    Shoot("road_characters");
    Click(FormControl("chars.xml", "new"));
    ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: creation"));
    x_.Type(window_, name);
    usleep(300 * 1000);
    Shoot("road_creation");
    Click(FormControl("create.xml", "create"));
    ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: world"));
    ASSERT_NO_FATAL_FAILURE(AwaitStory(name + " enters the world"));
  }

  testshard::TestShard shard_;
  testshard::DemoPlay play_;
  std::thread shardThread_;
  bool shardPlayed_ = false;
  mutable std::mutex mutex_;
  std::vector<ClientPacket> record_;
  std::vector<std::string> story_;
};

// Pixels of the box for which the test holds; probes of what the world view shows.
int CountPixels(const XDisplay::Picture& picture, int left, int top, int right, int bottom,
                const std::function<bool(const uint8_t*)>& test) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += test(picture.At(x, y)) ? 1 : 0;
  }
  return count;
}
bool Grass(const uint8_t* rgb) { return rgb[1] > rgb[0] + 20 && rgb[1] > rgb[2] + 20; }
bool Dark(const uint8_t* rgb) { return rgb[0] + rgb[1] + rgb[2] < 90; }
// The text over heads, in the hue of the demo's speech.
bool White(const uint8_t* rgb) { return rgb[0] > 200 && rgb[1] > 200 && rgb[2] > 200; }

TEST_F(PlayerRoad, APlayerGoesTheWholeRoad) {
  ASSERT_NO_FATAL_FAILURE(EnterWorldAsNewCharacter("Aldric"));
  // The world is drawn: grass below the journal's right, the player's shadow in the middle.
  ASSERT_TRUE(Within(30s, [&] {
    const XDisplay::Picture world = Picture();
    return CountPixels(world, 420, 300, 630, 470, Grass) > 210 * 170 / 2 &&
           CountPixels(world, kWidth / 2 - 20, kHeight / 2 + 20, kWidth / 2 + 20, kHeight / 2 + 70, Dark) > 50;
  })) << "no terrain or no player in the world view";
  Shoot("road_world");

  // Four steps by the arrow key, each sent as its key goes down. The keyboard's events go to
  // the window under the pointer.
  x_.MovePointer(window_, kWidth / 2, 100);
  for (size_t step = 1; step <= 4; ++step) {
    x_.HoldKey(XK_Up);
    ASSERT_NO_FATAL_FAILURE(AwaitSent(0x02, step));
    x_.ReleaseKey(XK_Up);
    usleep(350 * 1000);
  }
  // Two by holding the right button toward the bottom of the screen: a turn there first, when
  // the player faced elsewhere, then the steps.
  x_.MovePointer(window_, kWidth / 2, kHeight - 150);
  x_.PressButton(3);
  ASSERT_TRUE(Within(30s, [&] { return StepsAfter(4) >= 2; })) << Ids();
  x_.ReleaseButton(3);
  usleep(500 * 1000);
  Shoot("road_walked");
  const size_t walks = Sent(0x02).size();

  // The paperdoll from the tool bar, the backpack from the paperdoll by a double click on it.
  XDisplay::Picture before = Picture();
  Click(FormControl("toolbar.xml", "paperdoll", kWidth - 208, 8));
  ASSERT_NO_FATAL_FAILURE(AwaitSent(0x06, 1));
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, 120, 80, 360, 380));
  Shoot("road_paperdoll");
  before = Picture();
  DoubleClickAt(kBackpackInPaperdoll);
  ASSERT_NO_FATAL_FAILURE(AwaitSent(0x06, 2));
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, 420, 80, 610, 260));
  Shoot("road_backpack");

  // The shirt out of the backpack onto the ground beside the windows.
  Drag(kShirtInBackpack, {520, 330});
  ASSERT_NO_FATAL_FAILURE(AwaitSent(0x08, 1));
  // Both windows close by their crosses, so the player can be seen again.
  before = Picture();
  ClickHere(kBackpackCross, 1);
  ClickHere(kPaperdollCross, 1);
  ASSERT_NO_FATAL_FAILURE(AwaitChange(before, 120, 80, 360, 380));

  // A greeting, which the shard says back: in the journal and above the player's head.
  before = Picture();
  x_.Type(window_, "hello");
  x_.TypeKey(window_, XK_Return);
  ASSERT_NO_FATAL_FAILURE(AwaitSent(0xAD, 1));
  ASSERT_TRUE(Within(30s, [&] {
    const XDisplay::Picture after = Picture();
    return Changed(before, after, 12, 418, 390, 438) > 40 &&
           CountPixels(after, kWidth / 2 - 100, 120, kWidth / 2 + 100, kHeight / 2 + 20, White) >
               CountPixels(before, kWidth / 2 - 100, 120, kWidth / 2 + 100, kHeight / 2 + 20, White) + 30;
  })) << "\"hello\" is not in the journal or not above the head";
  Shoot("road_journal");

  // The shard's windows, each asked for by a word: Mira's goods, one of which is bought; a trade
  // with Aldric, accepted; Aldric's question, answered.
  ASSERT_NO_FATAL_FAILURE(Say("I would like to buy", {40, 40, 300, 400}));
  x_.Click(window_, 40 + 218 + 8, 40 + 64 + 8);  // one more of the first line
  usleep(300 * 1000);
  Shoot("road_vendor");
  x_.Click(window_, 40 + 24 + 50, 40 + 318 + 13);  // Buy
  ASSERT_NO_FATAL_FAILURE(AwaitSent(0x3B, 1));
  ASSERT_NO_FATAL_FAILURE(Say("trade", {160, 120, 450, 350}));
  Shoot("road_trade");
  x_.Click(window_, 160 + 30, 120 + 194);  // the player's check
  ASSERT_NO_FATAL_FAILURE(AwaitSent(0x6F, 1));
  ASSERT_NO_FATAL_FAILURE(Say("gump", {140, 100, 460, 290}));
  Shoot("road_gump");
  x_.Click(window_, 140 + 30 + 8, 100 + 140 + 8);  // "I will"
  ASSERT_NO_FATAL_FAILURE(AwaitSent(0xB1, 1));

  ASSERT_NO_FATAL_FAILURE(QuitThroughTheQuestion());
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  shardThread_.join();
  EXPECT_TRUE(shardPlayed_) << shard_.Error();

  // What the client sent, in order, of what the player did; the rest (the client's version,
  // status requests, ...) comes between.
  std::vector<ClientPacket> deeds;
  for (const ClientPacket& packet : Record()) {
    if (std::string("\x80\xA0\x91\x00\x02\x06\x07\x08\xAD\x13\x3B\x6F\xB1", 13).find(char(packet.Id())) !=
        std::string::npos) {
      deeds.push_back(packet);
    }
  }
  std::vector<int> ids;
  for (const ClientPacket& packet : deeds) ids.push_back(packet.Id());
  std::vector<int> expected = {0x80, 0xA0, 0x91, 0x00};
  expected.insert(expected.end(), walks, 0x02);
  expected.insert(expected.end(), {0x06, 0x06, 0x07, 0x08, 0xAD, 0xAD, 0x3B, 0xAD, 0x6F, 0xAD, 0xB1});
  ASSERT_EQ(ids, expected);
  EXPECT_EQ(testshard::TextAt(deeds[0].bytes, 1, 30), "tester");
  EXPECT_EQ(deeds[1].bytes.at(2), testshard::DemoShards()[1].index) << "not the second shard";
  EXPECT_EQ(testshard::TextAt(deeds[3].bytes, 10, 30), "Aldric");
  // After the walking: the paperdoll, the backpack, the shirt lifted and dropped, the greeting,
  // the purchase, the trade's check and the answer to the question.
  const ClientPacket* used = &deeds[4 + walks];
  EXPECT_EQ(testshard::U32At(used[0].bytes, 1), kPaperdollRequest | testshard::kPlayerSerial);
  const uint32_t backpack = testshard::U32At(used[1].bytes, 1);
  EXPECT_GE(backpack, testshard::kFirstItemSerial) << "not an item";
  const uint32_t shirt = testshard::U32At(used[2].bytes, 1);
  EXPECT_EQ(testshard::U32At(used[3].bytes, 1), shirt);
  EXPECT_EQ(testshard::U32At(used[3].bytes, 10), kGround);
  EXPECT_EQ(testshard::Ucs2At(used[4].bytes, 12), u"hello");
  EXPECT_EQ(used[6].bytes.size(), 15u) << "not one line of goods";
  EXPECT_EQ(testshard::U32At(used[10].bytes, 11), 1u) << "not the first button";
}

// A refused password is named on the login screen, and the next try, in the same program, gets
// into the world, where the first character is played.
TEST_F(PlayerRoad, AWrongPasswordIsShownAndTheNextTryGetsIn) {
  StartShard();
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login"));
  ASSERT_NO_FATAL_FAILURE(LogIn("tester", "guess"));
  ASSERT_NO_FATAL_FAILURE(AwaitStory("login of account tester denied: wrong account or password"));
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | the last connection ended: The account name or the password is not right."));
  Shoot("road_login_denied");

  // The account stays and the focus is in the password field, which the refused password has left.
  x_.Type(window_, "secret");
  x_.TypeKey(window_, XK_Return);
  ASSERT_NO_FATAL_FAILURE(PlayTheFirstCharacter());
  ASSERT_NO_FATAL_FAILURE(AwaitStory("Demo enters the world"));
  ASSERT_NO_FATAL_FAILURE(QuitThroughTheQuestion());
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  const std::vector<ClientPacket> logins = Sent(0x80);
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(testshard::TextAt(logins[0].bytes, 31, 30), "guess");
  EXPECT_EQ(testshard::TextAt(logins[1].bytes, 31, 30), "secret");
}

// A shard that goes away while the player is in the world: the login screen comes back with the
// reason, and the program goes on.
TEST_F(PlayerRoad, AShardThatGoesAwayLeavesTheLoginScreenWithTheReason) {
  play_.vanishAfter = 2s;
  StartShard();
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login"));
  ASSERT_NO_FATAL_FAILURE(LogIn("tester", "secret"));
  ASSERT_NO_FATAL_FAILURE(PlayTheFirstCharacter());
  ASSERT_NO_FATAL_FAILURE(AwaitStory("the shard goes away"));
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | the last connection ended: The connection to the server was lost."));
  ASSERT_NO_FATAL_FAILURE(WaitFor("CSL | screen: login", 2));
  Shoot("road_login_lost");
  x_.TypeKey(window_, XK_Escape);
  ASSERT_TRUE(Within(30s, [&] { return program_->HasEnded(); }));
  EXPECT_EQ(program_->ExitStatus(), 0);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
