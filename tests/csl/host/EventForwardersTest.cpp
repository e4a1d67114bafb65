// The event forwarders, installed as quarn_connect installs them, raised through the callback
// members of the network client and the game, and heard by a script that records them.

#include "csl/host/EventForwarders.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Game.h"
#include "NetTestSupport.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "support/EventScript.h"
#include "testshard/ShardPackets.h"

using nettest::Count;
using testshard::Bytes;
using testsupport::EventScript;

namespace {

// What quarn_connect does.
void Connect() {
  pGame.Connect(ForwardNetError);
  pCSLHandler.InstallNetHandlers();
}

// Lets a script replace the client from inside one of its own events.
ZString TestConnect(ZCsl*) {
  Connect();
  return ZString();
}
// Lets a script drop the client while that client may still be dispatching the event that called
// it.
ZString TestDisconnect(ZCsl*) {
  ReplaceClient(nullptr);
  return ZString();
}
// Handed to EventScript by the tests whose scripts end or replace the client from within an event.
const std::vector<NativeEntry> kConnectNatives = {{"test_connect()", TestConnect},
                                                  {"test_disconnect()", TestDisconnect}};

// Adds the cleanup of the game's drag and tooltip callbacks, the war mode and the character list
// to the replaced-client fixture. These are globals that outlive a test.
class Forwarders : public nettest::ReplacedClientTest {
 protected:
  // The three game callbacks are set to null because a later test could otherwise pass on
  // forwarders left by an earlier one. The base class cleans up last.
  void TearDown() override {
    pGame.StatusDragCallback = nullptr;
    pGame.DynamicDragCallback = nullptr;
    pGame.TooltipCallback = nullptr;
    pGUIHandler.SetWarMode(false);
    pCharacterList.Clear();
    nettest::ReplacedClientTest::TearDown();
  }

  // Returns what the action wrote to stderr. Google Test allows one stderr capture at a time, so
  // an action must not call Logged itself.
  template <typename Action>
  std::string Logged(Action action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
  }
};

// The first and last bytes have their top bit set. They must reach the script as 129 and 255, so
// reading them as signed bytes would show up as negative numbers.
const uint8_t kSpellMask[8] = {0x81, 2, 3, 4, 5, 6, 7, 0xFF};

// One row of the event table, which ties a callback to the call the script should see and to the
// log line expected when that call fails. The failure text has no line end, so the tests add it.
struct Event {
  const char* function;
  // For the client's events this closure refers to the client that was current when the table was
  // built. A row must not be raised after that client is gone.
  std::function<void()> raise;
  const char* heard;    // what the script records
  const char* failure;  // the log line when the call fails
};

// Every forwarder once. Serials with the top bit set come out negative; the narrowed
// arguments keep only their low bits.
std::vector<Event> AllEvents() {
  // Dereferenced at once, so Connect has to run before this function. After a reconnect the table
  // must be built again.
  cClient& c = *pClient;
  // The high bits in the arguments show how wide each one is passed. In net_tradeadd 0x12345 keeps
  // 16 bits and becomes 0x2345 = 9029, and in net_paperdoll 0x1FF keeps 8 bits and becomes 255.
  // The same 0x11F03 arrives whole as 73475 in net_buywinadd but as 7939 in net_sellwinadd. The
  // percent signs in the names and the speech must arrive unchanged, which they would not if the
  // text were used as a format.
  return {
      {"net_onserverlist", [&] { c.OnServerList(3); }, "net_onserverlist(3)",
       "No Server List Handler - Please Check your Scripts"},
      {"net_oncharlist", [&] { c.OnCharList(2); }, "net_oncharlist(2)",
       "No Char List Handler - Please Check your Scripts"},
      {"net_startgame", [&] { c.OnStartGame(); }, "net_startgame()", "No Start Handler - Please Check your Scripts"},
      {"net_error", [&] { c.OnError(7); }, "net_error(7)", "No Neterror Handler - Please Check your Scripts"},
      {"net_onlightlevel", [&] { c.OnLightLevel(31); }, "net_onlightlevel(31)",
       "No Lightlevel Handler - Please Check your Scripts"},
      {"net_paperdoll", [&] { c.OnPaperdoll(5, "Lord 100% %s", 0x1FF); }, "net_paperdoll(5,Lord 100% %s,255)",
       "No Paperdoll Handler - Please Check your Scripts"},
      {"net_status", [&] { c.OnStatus(0x80000001u, 0x104); }, "net_status(-2147483647,4)",
       "No Status Info Handler - Please Check your Scripts"},
      {"net_tradestart", [&] { c.OnTradeStart(0x40000006, 0x40000007, "Iolo"); },
       "net_tradestart(1073741830,1073741831,Iolo)", "No Trade Window Handler - Please Check your Scripts"},
      {"net_tradecheck", [&] { c.OnTradeCheck(0, 0, 1); }, "net_tradecheck(0,0,1)",
       "No Trade Window Handler - Please Check your Scripts"},
      {"net_tradeadd", [&] { c.OnTradeAdd(0x12345, 0x40000006, 0x10005, 0x10021, 0x1000A, 0x10014); },
       "net_tradeadd(9029,1073741830,5,33,10,20)", "No Trade Window Handler - Please Check your Scripts"},
      {"net_skills", [&] { c.OnSkills(1000, 0x10000); }, "net_skills(1000,65536)",
       "No Skill Change Handler - Please Check your Scripts"},
      {"net_spellbookdisplay", [&] { c.OnSpellbook(0x40000002, 0x10EFA, kSpellMask); },
       "net_spellbookdisplay(1073741826,3834)", "No Spellbook Handler - Please Check your Scripts"},
      {"net_statchange", [&] { c.OnStatChange(0x1234, 1, 50, 60); }, "net_statchange(4660,1,50,60)",
       "No Stat Change Handler - Please Check your Scripts"},
      {"net_opencontainer", [&] { c.OnOpenContainer(0x40000001, 0x3C); }, "net_opencontainer(1073741825,60)",
       "No Container Handler - Please Check your Scripts"},
      {"net_containercontent", [&] { c.OnContainerContent(0xFFFFFFFFu); }, "net_containercontent(-1)",
       "No Container Content Handler - Please Check your Scripts"},
      {"net_onstatusdrag", [] { pGame.StatusDragCallback(0x1234, 10, 20); }, "net_onstatusdrag(4660,10,20)",
       "No Status Drag Handler - Please Check your Scripts"},
      {"net_onaostooltip", [] { pGame.TooltipCallback(0x1234, 3, 5, 6); }, "net_onaostooltip(4660,3,5,6)",
       "No Status Drag Handler - Please Check your Scripts"},
      {"net_ondynamicdrag", [] { pGame.DynamicDragCallback(0x40000008, 0x10EED, 500, 30, 40, 0x40000001); },
       "net_ondynamicdrag(1073741832,3821,500,30,40,1073741825)",
       "No  Dynamic Drag Handler - Please Check your Scripts"},
      {"net_warmodechange", [&] { c.OnWarmodeChange(1); }, "net_warmodechange(1)",
       "No Warmode Handler - Please Check your Scripts"},
      {"net_attackreply", [&] { c.OnAttackReply(77); }, "net_attackreply(77)",
       "No Attack Reply Handler - Please Check your Scripts"},
      {"net_buywinadd", [&] { c.OnBuyWindowAdd(0x40000004, 0x11F03, 0x10002, 0x10021, 70000, "a robe"); },
       "net_buywinadd(1073741828,73475,65538,33,70000,a robe)",
       "No Buy Window Add Handler - Please Check your Scripts"},
      {"net_buywindow", [&] { c.OnBuyWindow(0x40000003); }, "net_buywindow(1073741827)",
       "No Buy Window Handler - Please Check your Scripts"},
      {"net_sellwinadd", [&] { c.OnSellWindowAdd(0x40000005, 0x11F03, 0x10002, 0x10021, 0x1000F, "a robe"); },
       "net_sellwinadd(1073741829,7939,2,33,15,a robe)", "No Sell Window Add Handler - Please Check your Scripts"},
      {"net_sellwindow", [&] { c.OnSellWindow(42); }, "net_sellwindow(42)",
       "No Sell Window Handler - Please Check your Scripts"},
      {"net_speech", [&] { c.OnSpeech("Hail, 50%!", "", 0x80000001u, 0x10035); },
       "net_speech(Hail, 50%!,,-2147483647,53)", "No Speech Handler - Please Check your Scripts"},
      {"net_dyewindow", [&] { c.OnDyeWindow(3, 0xFAB); }, "net_dyewindow(3,4011)",
       "No Dye Window Handler - Please Check your Scripts"},
      {"net_menuitems", [&] { c.OnMenuItems(0x11, 2, 3, "Which one?"); }, "net_menuitems(17,2,3,Which one?)",
       "No Menu Item Handler - Please Check your Scripts"},
      {"net_displaypopup", [&] { c.OnDisplayPopup(4, -100, 200); }, "net_displaypopup(4,-100,200)",
       "No Popup Menu Handler - Please Check your Scripts"},
  };
}

// The script declares circles because the spellbook forwarder writes to it. Without that variable
// the spellbook row would log a line and fail the check for an empty log.
TEST_F(Forwarders, EveryEventReachesItsScriptFunctionAsText) {
  EventScript script("var circles[8];\n");
  Connect();
  const std::vector<Event> events = AllEvents();
  // Pins the size of the table, so a row that is added or dropped has to be matched here.
  ASSERT_EQ(events.size(), 28u);
  for (const Event& event : events) {
    // Cleared for each row, so the comparison below also fails when one event calls the script
    // twice.
    EventScript::Calls().clear();
    EXPECT_EQ(Logged(event.raise), "") << event.function;
    EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{event.heard}) << event.function;
  }
}

// Leaves each event's function out of the script, so each call fails inside a running host. The
// forwarder's own line must come last, after what the engine logs.
TEST_F(Forwarders, AMissingFunctionCostsTheEnginesLinesAndTheRowsLine) {
  std::set<std::string> none;
  Connect();
  // The table is built here only for its function names, yet it needs a client, so Connect comes
  // before the script is created.
  for (const Event& event : AllEvents()) none.insert(event.function);
  EventScript script("var circles[8];\n", {}, none);
  for (const Event& event : AllEvents()) {
    const std::string log = Logged(event.raise);
    // The leading line break requires the forwarder's text to be a whole line of its own and not
    // the end of an engine line.
    const std::string tail = std::string("\n") + event.failure + "\n";
    // Guards the subtraction below. With a shorter log the unsigned difference would wrap round
    // and substr would throw.
    ASSERT_GT(log.size(), tail.size()) << event.function;
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail) << event.function;
    EXPECT_NE(log.find(event.function), std::string::npos) << "the engine names the function: " << log;
  }
  EXPECT_TRUE(EventScript::Calls().empty());
}

// No script is created, so the engine adds nothing. The whole log has to equal the row's line,
// where the test above compares only its end.
TEST_F(Forwarders, WithTheHostOffEachEventLogsItsLineAlone) {
  Connect();
  for (const Event& event : AllEvents()) {
    EXPECT_EQ(Logged(event.raise), std::string(event.failure) + "\n") << event.function;
  }
}

// Connect is left out on purpose. With a null client the installation must still set the three
// callbacks that belong to the game.
TEST_F(Forwarders, TheGameForwardersAreInstalledWithoutAClient) {
  EventScript script;
  ASSERT_EQ(pClient, nullptr);
  pCSLHandler.InstallNetHandlers();
  ASSERT_NE(pGame.StatusDragCallback, nullptr);
  ASSERT_NE(pGame.DynamicDragCallback, nullptr);
  ASSERT_NE(pGame.TooltipCallback, nullptr);
  // Called directly, to show that the forwarder reaches the script without a client.
  pGame.TooltipCallback(0, 0, 0, 0);
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"net_onaostooltip(0,0,0,0)"});
}

// The client's own start handler is replaced; player position, drag refusal and target keep
// the game's.
TEST_F(Forwarders, InstallationKeepsTheGamesOwnHandlers) {
  // Starts with a different error handler, so finding ForwardNetError afterwards proves that the
  // installation put it there.
  pGame.Connect(nettest::RecordError);
  // Copied before the installation, so the comparison shows whether the handler was left alone.
  const auto position = pClient->OnPlayerPosition;
  pCSLHandler.InstallNetHandlers();
  EXPECT_EQ(pClient->OnPlayerPosition, position);
  EXPECT_EQ(pClient->OnError, ForwardNetError);
  EventScript script;
  pClient->OnStartGame();
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"net_startgame()"});
}

// Both run in a process of their own: nothing but Game::Init returns to GUI-only mode.
TEST_F(Forwarders, TheStartOfTheGameLeavesGuiOnlyModeWithTheHostOff) {
  Connect();
  // Without this precondition the last check could pass although the event changed nothing.
  ASSERT_TRUE(pGame.IsGuiOnly());
  EXPECT_EQ(Logged([] { pClient->OnStartGame(); }), "No Start Handler - Please Check your Scripts\n");
  EXPECT_FALSE(pGame.IsGuiOnly());
}

// Here the host runs but the function is missing, so the call fails in another way than in the
// test above. The mode has to change all the same.
TEST_F(Forwarders, TheStartOfTheGameLeavesGuiOnlyModeWithoutTheScriptsFunction) {
  EventScript script("", {}, {"net_startgame"});
  Connect();
  ASSERT_TRUE(pGame.IsGuiOnly());
  // Logged is used only to keep the expected error lines out of the test output.
  Logged([] { pClient->OnStartGame(); });
  EXPECT_FALSE(pGame.IsGuiOnly());
}

// The script asks for the war mode while it handles the event. It can record "1:war" only if the
// mode was set before the call, and "0:peace" shows the same order on the way back.
TEST_F(Forwarders, WarModeSetsTheWarCursorsBeforeTheScriptHearsOfIt) {
  EventScript script("var net_warmodechange(const mode) { record(mode | \":\" | gui_war()); }\n",
                     {{"gui_war()", [](ZCsl*) { return ZString(pGUIHandler.GetWarMode() ? "war" : "peace"); }}},
                     {"net_warmodechange"});
  Connect();
  pClient->OnWarmodeChange(1);
  EXPECT_TRUE(pGUIHandler.GetWarMode());
  pClient->OnWarmodeChange(0);
  EXPECT_FALSE(pGUIHandler.GetWarMode());
  EXPECT_EQ(EventScript::Calls(), (std::vector<std::string>{"1:war", "0:peace"}));
}

// Reads the first and last circle at the time of the call, so a partly filled array would show in
// the record.
const char kBookRecorder[] =
    "var net_spellbookdisplay(const book, const model) { record(book | \":\" | circles[0] | \",\" | circles[7]); }\n";

// The script must find the mask in circles when it hears of the book. The second event brings
// another book without a mask and still reads 129 and 255, so a null mask neither clears the array
// nor stops the call.
TEST_F(Forwarders, TheSpellMaskFillsTheCirclesBeforeTheCall) {
  EventScript script(std::string("var circles[8];\n") + kBookRecorder, {}, {"net_spellbookdisplay"});
  Connect();
  EXPECT_EQ(Logged([] { pClient->OnSpellbook(9, 3834, kSpellMask); }), "");
  pClient->OnSpellbook(10, 3834, nullptr);  // no mask: the circles stay
  EXPECT_EQ(EventScript::Calls(), (std::vector<std::string>{"9:129,255", "10:129,255"}));
}

// The single log line shows two things: the filling stops at the first failed assignment instead
// of failing for each of the eight bytes, and the call that follows succeeds without a failure
// line of its own.
TEST_F(Forwarders, AScriptWithoutCirclesLogsTheEnginesLinesAndStillHearsOfTheBook) {
  EventScript script("var net_spellbookdisplay(const book, const model) { record(\"book \" | book); }\n", {},
                     {"net_spellbookdisplay"});
  Connect();
  const std::string log = Logged([] { pClient->OnSpellbook(9, 3834, kSpellMask); });
  EXPECT_NE(log.find("circles"), std::string::npos) << log;
  EXPECT_EQ(Count(log, "\n"), 1u) << "one failed assignment ends the filling: " << log;
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"book 9"});
}

// The connection fails inside pGame.Connect, before InstallNetHandlers has run. Only the forwarder
// passed to Connect can have delivered this event.
TEST_F(Forwarders, AFailedConnectReachesTheScriptThroughTheForwarderGivenToTheGame) {
  EventScript script;
  network.openError = kNetErrorConnect;
  Logged(Connect);
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"net_error(3)"});
}

// A script may end or replace the client from inside its events; the old client then goes
// only after the dispatch or the constructor has returned, and nothing after the event is
// dispatched on it. The sanitizer build turns any use after delete into a failure.
TEST_F(Forwarders, AScriptThatDisconnectsFromTheCharacterListStopsTheDispatch) {
  EventScript script("var net_oncharlist(const count) { record(\"chars \" | count); test_disconnect(); }\n",
                     kConnectNatives, {"net_oncharlist"});
  Connect();
  testshard::CharacterList list;
  // One of the five slots has a name, which is why the script hears a count of 1.
  list.slots = {"Iolo", "", "", "", ""};
  // The ping travels in the same delivery, right behind the list. It is already waiting when the
  // script disconnects, so a dispatch that went on would answer it.
  Bytes stream = testshard::CharacterListPacket(list);
  const Bytes ping = testshard::PingPacket(1);
  stream.insert(stream.end(), ping.begin(), ping.end());
  // Drops what the connection itself sent, so that anything found later can only be an answer to
  // the ping.
  network.sent.clear();
  network.Deliver(stream);
  Logged([] { pClient->Poll(); });
  EXPECT_EQ(pClient, nullptr);
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"chars 1"});
  EXPECT_TRUE(network.sent.empty()) << "the ping after the disconnect was answered";
}

TEST_F(Forwarders, AScriptThatReconnectsFromTheStartOfTheGameGetsAFreshClient) {
  EventScript script("var net_startgame() { record(\"start\"); test_connect(); }\n", kConnectNatives,
                     {"net_startgame"});
  Connect();
  // Kept as a number because the first client is gone by the time of the comparison.
  const uint32_t first = pClient->Number();
  // The login confirmation starts the game and so runs the script's net_startgame. The ping behind
  // it belongs to the old client and must not be answered by either one.
  Bytes stream = testshard::LoginConfirmPacket(0x1234, 0x190, 100, 200, 5, 2);
  const Bytes ping = testshard::PingPacket(1);
  stream.insert(stream.end(), ping.begin(), ping.end());
  network.Deliver(stream);
  // Cleared before the poll, so the bytes counted below come from the reconnect alone.
  network.sent.clear();
  Logged([] { pClient->Poll(); });
  ASSERT_NE(pClient, nullptr);
  EXPECT_GT(pClient->Number(), first);
  // The start belonged to the replaced client. The new one has only begun to log in.
  EXPECT_FALSE(pClient->Started());
  EXPECT_EQ(EventScript::Calls(), std::vector<std::string>{"start"});
  // Only the new client's seed and account login went out: no client version, no ping answer.
  ASSERT_EQ(network.sent.size(), 4u + 62u);
  // The seed fills bytes 0 to 3, so index 4 is the first byte of the account login.
  EXPECT_EQ(network.sent[4], 0x80);
}

// Each failed connection reports its error while its constructor is still running, and the script
// answers the first two by connecting again. That nests three connections: the errors arrive with
// tries at 0, 1 and 2, and the third ends the chain. The script raises tries before it reconnects,
// since the nested error reads it.
TEST_F(Forwarders, AScriptThatReconnectsFromTheErrorOfTheConstructorKeepsTheNewestClient) {
  EventScript script(
      "var tries = 0;\n"
      "var net_error(const code) { record(\"error \" | code); if (tries < 2) { tries = tries + 1; test_connect(); } }\n",
      kConnectNatives, {"net_error"});
  network.openError = kNetErrorConnect;
  Logged(Connect);
  ASSERT_NE(pClient, nullptr);
  EXPECT_EQ(pClient->OnError, ForwardNetError);
  EXPECT_EQ(EventScript::Calls(), (std::vector<std::string>{"error 3", "error 3", "error 3"}));
  // Three clients were created, so a count of one shows that the two older ones have released
  // their transports.
  EXPECT_EQ(network.transportsAlive, 1);
}

}  // namespace
