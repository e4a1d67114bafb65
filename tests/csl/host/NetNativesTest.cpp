// The network natives, called from a script with the program's natives, against a client on
// the fake network: what each sends, what each answers, and what each answers without a client.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "Config.h"
#include "Game.h"
#include "csl/host/CSLHandler.h"
#include "NativeCases.h"
#include "NetTestSupport.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetworkState.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"

using nettest::Hex;
using nettest::Join;

namespace {

// One snippet and the text to compare with: the value the script records in the first test, and
// the packet in hexadecimal in the second.
struct Case {
  const char* snippet;
  const char* answer;
};

class NetNatives : public nettest::ReplacedClientTest {
 protected:
  // The program's locale, as it sets it at start-up; the tests run under C.UTF-8.
  static void SetUpTestSuite() { setlocale(LC_ALL, ""); }
  void TearDown() override {
    // These are the program's globals and outlive a test, so they are put back to fixed values for
    // the next one; the base class tears down its own part last.
    pCharacterList.Clear();
    pDynamicObjectList.Clear();
    pGUIHandler.SetDragging(false);
    pGame.SetDragged(0, 0);
    pGame.SetTargetMode(0);
    netRunMode = 0;
    netOldSpellbook = 2;
    netContextMenuSerial = 0;
    netVendorContainer = 0;
    IS_POL = 0;
    nettest::ReplacedClientTest::TearDown();
  }
  // A client as quarn_connect makes it, its login bytes forgotten.
  void Connect() {
    // The host finds quarn_connect by name, so a NativeCases must already be loaded when this is
    // called. The bytes of the login are then dropped so that a test sees its own packets alone.
    ASSERT_EQ(pCSLHandler.ExecuteFunction("quarn_connect"), 0);
    ASSERT_NE(pClient, nullptr);
    network.sent.clear();
  }
};

TEST_F(NetNatives, WithoutAClientNothingIsSentAndEachGivesItsAnswer) {
  const std::vector<Case> cases = {
      {"net_getserverlist(0)", ""},        {"net_getcharlist(0)", ""},
      {"net_getplayercharacter()", ""},    {"net_lastobject()", "-1"},
      {"net_lasttarget()", "-1"},          {"net_lastskill()", "-1"},
      {"net_lastspell()", "-1"},           {"net_getmenuitem(0)", ""},
      {"net_getpopupentry(0)", ""},        {"net_getpopuptag(0)", ""},
      {"net_getaostooltip(5, 0)", ""},     {"net_selectserver(1)", "0"},
      {"net_selectchar(1)", "0"},          {"net_deletechar(4)", "0"},
      {"net_deletechar(5)", "-1"},         {"net_sendspeech(\"hi\")", "0"},
      {"net_statusrequest(1)", "0"},       {"net_dye(1, 2, 3)", "0"},
      {"net_rename(1, \"x\")", "0"},       {"net_doaction(3)", "0"},
      {"net_warmode(1)", "0"},             {"net_selectmenu(1, 2, 3, 4)", "0"},
      {"net_sendpopupchoice(-7)", "-7"},   {"net_senddoubleclick(1)", ""},
      {"net_castspell(0)", ""},            {"net_castspell(4)", "0"},
      {"net_updatebuylist(1, 2, 3)", "0"}, {"net_buyitems()", ""},
      {"net_updateselllist(1, 2)", "0"},   {"net_sellitems(1)", ""},
      {"net_sendtradecheck(1, 2, 3)", ""}, {"net_sendpickup(1, 2, 3)", ""},
      {"net_sendtarget(1)", "0"},          {"net_waitfortarget(\"f\")", "0"},
      {"net_lastattack()", "0"},           {"net_attackrequest(1)", "0"},
      {"net_openbackpack()", "0"},         {"net_skilllock(1, 2)", "0"},
      {"net_toggle_runmode()", "0"},       {"net_createchar(\"\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)", "0"},
  };
  std::vector<std::string> snippets;
  for (const Case& c : cases) snippets.push_back(c.snippet);
  // The empty handler takes a character creation error quietly; without one the failure would be
  // logged.
  hosttest::NativeCases script(snippets, "var net_on_createchar_error(const code) { }\n");
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(script.Run(i), cases[i].answer) << cases[i].snippet;
  EXPECT_EQ(netRunMode, 0);
  EXPECT_EQ(network.opens.size(), 0u);
  // The game's side of a pick-up and a target answer is set all the same.
  EXPECT_TRUE(pGUIHandler.IsDragging());
  EXPECT_EQ(pGame.GetDraggedSerial(), 1u);
}

// Each request as its packet; serials with the top bit set are read back the same as "%u" and "%d".
TEST_F(NetNatives, EachRequestSendsItsPacket) {
  // The speech text is UTF-8 and goes out in 16-bit characters, so the bytes C3 A9 become 00E9.
  // Its length field 0012 is 18, the whole packet from the AD on. 3221225472 and -1073741824 have
  // the same 32 bits, C0000000. net_dye keeps the low 16 bits of 65537, which are 0001, and
  // net_doaction(0, 25) sends the text "25 0" with a closing zero byte.
  const std::vector<Case> cases = {
      {"net_sendspeech(\"h\xC3\xA9\", 9)", "AD 0012 09 0064 0003 656E7500 0068 00E9 0000"},
      {"net_senddoubleclick(3221225472)", "06 C0000000"},
      {"net_senddoubleclick(-1073741824)", "06 C0000000"},
      {"net_statusrequest(5, 1)", "34 EDEDEDED 05 00000005"},
      {"net_statusrequest(5)", "34 EDEDEDED 04 00000005"},
      {"net_dye(7, 65537, 1150)", "95 00000007 0001 047E"},
      {"net_doaction(0, 25)", "12 0009 24 3235203000"},
      {"net_doaction(1, 10)", "12 0007 56 313000"},
      {"net_doaction(2)", "12 0005 58 00"},
      {"net_doaction(3)", "12 0008 C7 626F7700"},
      {"net_doaction(4)", "12 000B C7 73616C75746500"},
      {"net_warmode(2)", "72 01 00 32 00"},
      {"net_warmode(0)", "72 00 00 32 00"},
      {"net_attackrequest(9)", "05 00000009"},
      {"net_skilllock(40, 2)", "3A 0006 0028 02"},
      {"net_skilllock(40, 3)", ""},
      {"net_selectmenu(1, 2, 3, 4)", "7D 00000001 0002 0003 0004 0000"},
      {"net_sendpopupchoice(6)", "BF 000B 0015 00000000 0006"},
      {"net_castspell(10)", "BF 0009 001C 0002 000A"},
      {"net_sendpickup(8, 3821, 2)", "07 00000008 0002"},
      {"net_selectserver(4)", "A0 0004"},
      {"net_selectchar(2)", "5D EDEDEDED"},
  };
  std::vector<std::string> snippets;
  for (const Case& c : cases) snippets.push_back(c.snippet);
  hosttest::NativeCases script(snippets);
  Connect();
  for (size_t i = 0; i < cases.size(); ++i) {
    network.sent.clear();
    script.Run(i);
    const nettest::Bytes expected = Hex(cases[i].answer);
    // Compares as many bytes as the case lists; the minimum keeps the range inside a packet that
    // came out shorter, which then fails the comparison.
    const nettest::Bytes sent(network.sent.begin(), network.sent.begin() + std::min(network.sent.size(), expected.size()));
    EXPECT_EQ(sent, expected) << cases[i].snippet;
    // The 5D packet is listed by its first five bytes only, so its full length is left out of the
    // check.
    if (!expected.empty() && expected[0] != 0x5D) {
      EXPECT_EQ(network.sent.size(), expected.size()) << cases[i].snippet;
    }
  }
  // Case 1 is net_senddoubleclick, which answers 0 with a client and an empty string without one.
  EXPECT_EQ(script.Run(size_t(1)), "0");
  EXPECT_EQ(script.Run("net_castspell(10)"), "0");
  EXPECT_EQ(pClient->lastObject, 0xC0000000u);
  // Set by net_doaction(0, 25); the skill 40 passed to net_skilllock leaves it alone.
  EXPECT_EQ(pClient->lastSkill, 25);
  EXPECT_EQ(pClient->lastSpell, 10);
  EXPECT_EQ(pClient->lastAttack, 9u);
}

TEST_F(NetNatives, WithPolEveryShardChoiceIsTheFirst) {
  hosttest::NativeCases script({"net_selectserver(4)"});
  Connect();
  // Set once the client is connected, and set back to 0 in TearDown. With it the script's 4 goes
  // out as 0001.
  IS_POL = 1;
  script.Run(size_t(0));
  EXPECT_EQ(network.sent, Hex("A0 0001"));
}

}  // namespace

namespace {

// A valid character with one argument replaced: the first check that fails gives its code.
std::string Creation(int at, const std::string& value) {
  std::vector<std::string> args = {"\"Avatar\"", "1", "60", "10", "10", "0", "50", "1", "50", "2", "0", "1002",
                                   "8251",       "1102", "8254", "1102", "2", "2", "2", "0"};
  // An index of -1 keeps the whole valid list; others count from 0, so 2 replaces the 60.
  if (at >= 0) args[size_t(at)] = value;
  std::string call = "net_createchar(";
  for (size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + args[i];
  return call + ")";
}

TEST_F(NetNatives, ACharacterIsCreatedOnlyWhenEveryCheckPasses) {
  // Argument 2 gives code 7 both at 50 and at 266, below and above the valid 60. Argument 7 set to
  // 0 repeats argument 5, which gives code 11.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Creation(-1, ""), "sent"},         {Creation(2, "50"), "error 7"},  {Creation(2, "266"), "error 7"},
      {Creation(3, "9"), "error 3"},      {Creation(5, "50"), "error 8"},  {Creation(7, "0"), "error 11"},
      {Creation(10, "1"), "error 15"},    {Creation(11, "1001"), "error 16"}, {Creation(12, "0"), "error 19"},
      {Creation(14, "0"), "error 20"},    {Creation(16, "1002"), "error 22"}, {Creation(17, "1"), "error 21"},
      {Creation(0, "\"\""), "error 23"},
  };
  std::vector<std::string> snippets;
  // The braces make the call a statement, so its return value is not recorded. As an expression it
  // would be recorded after the handler's text, and Run, which gives the last text, would hide the
  // error code.
  for (const auto& c : cases) snippets.push_back("{ " + c.first + "; }");
  hosttest::NativeCases script(snippets, "var net_on_createchar_error(const code) { record(\"error \" | code); }\n");
  Connect();
  for (size_t i = 0; i < cases.size(); ++i) {
    network.sent.clear();
    const std::string heard = script.Run(i);
    // A packet counts as "sent" whatever the handler recorded, so an error case passes only if
    // nothing went out.
    EXPECT_EQ(network.sent.empty() ? heard : "sent", cases[i].second) << cases[i].first;
  }
}

TEST_F(NetNatives, WithoutAnErrorHandlerTheFailureIsLogged) {
  // No extra script text is passed, so there is no net_on_createchar_error for code 7 to reach.
  hosttest::NativeCases script({"{ " + Creation(2, "50") + "; }"});
  testing::internal::CaptureStderr();
  script.Run(size_t(0));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("No Character Creation Error Handler - Please Check your Scripts\n"), std::string::npos) << log;
}

}  // namespace
