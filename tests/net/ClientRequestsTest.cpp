// The requests of the player's actions over real TCP: the test shard frames what the client
// sends by the protocol's length table, so each request must also be as long as the table says.

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "Config.h"
#include "WorldRoad.h"
#include "datawriter/DemoWorld.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetworkState.h"

using nettest::Bytes;
using nettest::Hex;

namespace {

// Runs requests on the live pClient and compares the bytes that reached the test shard. Some
// requests also read global settings, which the tests change.
class ClientRequests : public WorldRoad {
 protected:
  // The program's locale, as it sets it at start-up; the tests run under C.UTF-8.
  static void SetUpTestSuite() {
    WorldRoad::SetUpTestSuite();
    setlocale(LC_ALL, "");
  }
  void TearDown() override {
    // A 1 left in netOldSpellbook would turn the next test's CastSpell from a BF packet into text,
    // and a leftover IS_UOX3 would change what GetAttackTarget returns for no target.
    netOldSpellbook = 2;
    netContextMenuSerial = 0;
    IS_UOX3 = 0;
    WorldRoad::TearDown();
  }
  // What the client sent for the request, as one run of bytes (several packets follow one another).
  Bytes Sent(const std::function<void(cClient&)>& request) {
    request(*pClient);
    Bytes sent;
    // Nothing is delivered to the client here; the call gives the request's packets their way to
    // the shard before Replies is read.
    if (!Deliver({})) return sent;
    for (const testshard::ClientPacket& packet : Replies()) sent.insert(sent.end(), packet.bytes.begin(), packet.bytes.end());
    return sent;
  }
};

// The expected packet is hex text, spaced by field for the reader, which Hex turns into bytes.
struct Case {
  const char* name;
  std::function<void(cClient&)> request;
  const char* bytes;
};

TEST_F(ClientRequests, EachRequestSendsItsPacketAsTheLengthTableFramesIt) {
  // The speech packets carry the language as four bytes: 656E7500 is "enu" and a zero.
  CLILOC_LANGUAGE = "enu";
  // Numbers go out high byte first, and a packet of variable length holds its length in bytes 1
  // and 2. For "hi" that is 12 bytes ahead of the text and three 16-bit units, the last a zero: 12
  // + 6 = 0x12. Action texts are single bytes: skill 25 is sent as "25 0", so its packet has 4 + 4
  // + 1 = 9 bytes.
  const std::vector<Case> cases = {
      {"speech", [](cClient& c) { c.SendSpeech("hi", 0); }, "AD 0012 00 0064 0003 656E7500 0068 0069 0000"},
      {"unicode speech", [](cClient& c) { c.SendUnicodeSpeech("h\xC3\xA9", 2); }, "AD 0012 02 0064 0003 656E7500 0068 00E9 0000"},
      // Not sent empty: the player's words would be lost without a trace.
      {"speech the locale cannot read", [](cClient& c) { c.SendSpeech("h\xFF", 0); }, ""},
      {"rename", [](cClient& c) { c.Rename(7, "Bob"); }, "75 00000007 426F62 000000000000000000000000000000000000000000000000000000"},
      {"rename cut to 29", [](cClient& c) { c.Rename(7, std::string(40, 'a')); },
       "75 00000007 6161616161616161616161616161616161616161616161616161616161 00"},
      {"skills", [](cClient& c) { c.RequestStatus(9, 1); }, "34 EDEDEDED 05 00000009"},
      {"status", [](cClient& c) { c.RequestStatus(9, 0); }, "34 EDEDEDED 04 00000009"},
      {"dye", [](cClient& c) { c.SendDye(7, 0x0FAB, 0x047E); }, "95 00000007 0FAB 047E"},
      {"double click", [](cClient& c) { c.DoubleClick(0x40000001); }, "06 40000001"},
      {"single click", [](cClient& c) { c.SingleClick(0x40000001); }, "09 40000001"},
      {"war mode on", [](cClient& c) { c.SetWarMode(2); }, "72 01 00 32 00"},
      {"war mode off", [](cClient& c) { c.SetWarMode(0); }, "72 00 00 32 00"},
      {"skill 25", [](cClient& c) { c.DoAction(0, 25); }, "12 0009 24 32352030 00"},
      {"skill 5", [](cClient& c) { c.DoAction(0, 5); }, "12 0008 24 352030 00"},
      {"cast as text", [](cClient& c) { c.DoAction(1, 10); }, "12 0007 56 3130 00"},
      {"door", [](cClient& c) { c.DoAction(2, 0); }, "12 0005 58 00"},
      {"bow", [](cClient& c) { c.DoAction(3, 0); }, "12 0008 C7 626F77 00"},
      {"salute", [](cClient& c) { c.DoAction(4, 0); }, "12 000B C7 73616C757465 00"},
      {"no action", [](cClient& c) { c.DoAction(5, 0); }, ""},
      {"attack", [](cClient& c) { c.Attack(0x51); }, "05 00000051"},
      {"skill lock 3", [](cClient& c) { c.SetSkillLock(40, 3); }, ""},
      {"skill lock 2", [](cClient& c) { c.SetSkillLock(40, 2); }, "3A 0006 0028 02"},
      {"pick up", [](cClient& c) { c.PickUp(0x40000001, 1); }, "07 40000001 0001"},
      {"drop", [](cClient& c) { c.Drop(0x40000001, 1500, 1010, uint8_t(-5), 0xFFFFFFFF); }, "08 40000001 05DC 03F2 FB FFFFFFFF"},
      // The demo's shirt, whose tile data says it is worn on layer 5.
      {"wear", [](cClient& c) { c.Wear(0x40, 0x1234, 0x1517); }, "13 00000040 05 00001234"},
      {"wear without tile data", [](cClient& c) { c.Wear(0x40, 0x1234, 0xC000); }, ""},
      {"target object", [](cClient& c) { c.TargetObject(0x0102, 0x51); }, "6C 00 00000102 00 00000051 0000000000000000"},
      {"target location", [](cClient& c) { c.TargetLocation(0x0102, 1500, 1010, 7); },
       "6C 01 00000102 00 00000000 05DC 03F2 00 07 0000"},
      {"menu", [](cClient& c) { c.SelectMenu(1, 2, 3, 4); }, "7D 00000001 0002 0003 0004 0000"},
      {"popup", [](cClient& c) { c.RequestPopup(0x51, 120, 80); }, "BF 0009 0013 00000051"},
      {"popup choice", [](cClient& c) { c.SendPopupChoice(6); }, "BF 000B 0015 00000051 0006"},
      {"cast", [](cClient& c) { c.CastSpell(10); }, "BF 0009 001C 0002 000A"},
  };
  // The popup choice takes its serial from this global and not from an argument, so it has to be
  // set before the loop.
  netContextMenuSerial = 0x51;
  // One capture spans all the cases. The exact comparison below shows that the unreadable speech
  // logs one line and that the other requests log nothing.
  testing::internal::CaptureStderr();
  for (const Case& c : cases) EXPECT_EQ(Sent(c.request), Hex(c.bytes)) << c.name;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "NET | Speech not sent: it is not in the character set of the locale\n");
  netOldSpellbook = 1;  // a spellbook's contents came as items
  // The same spell now goes out as text, in the packet that DoAction(1, 10) gives above.
  EXPECT_EQ(Sent([](cClient& c) { c.CastSpell(10); }), Hex("12 0007 56 3130 00"));
}

TEST_F(ClientRequests, SpeechIsCutTo4095CharactersAndAMenuIndexOutsideTheListGivesNothing) {
  const Bytes speech = Sent([](cClient& c) { c.SendSpeech(std::string(5000, 'a'), 0); });
  // 4095 characters and the closing zero are 4096 units of 2 bytes, so the packet has 12 + 8192 =
  // 8204 bytes. The checks below show that its length field agrees and that the cut text still
  // ends in a zero.
  ASSERT_EQ(speech.size(), 12u + 4096 * 2);
  EXPECT_EQ(speech[1] << 8 | speech[2], int(speech.size()));
  EXPECT_EQ(speech[speech.size() - 4] << 8 | speech[speech.size() - 3], 'a');
  EXPECT_EQ(speech[speech.size() - 2] << 8 | speech[speech.size() - 1], 0);

  pClient->menuTexts = {"Shirt"};
  pClient->menuModels = {0x1517};
  std::string text;
  int32_t art = -1;
  EXPECT_TRUE(pClient->GetMenuItem(0, text, art));
  EXPECT_EQ(text, "Shirt");
  EXPECT_EQ(art, 0x1517);
  // With one item in the lists, 1 is the first index past the end. A refused index clears text and
  // art, which still hold "Shirt" and 0x1517 from the call before.
  for (const int index : {-1, 1}) {
    EXPECT_FALSE(pClient->GetMenuItem(index, text, art)) << index;
    EXPECT_EQ(text, "") << index;
    EXPECT_EQ(art, 0) << index;
  }
}

TEST_F(ClientRequests, RequestsRememberWhatTheyUsedAndTargeted) {
  pClient->DoubleClick(0x40000001);
  pClient->TargetObject(1, 0x51);
  pClient->Attack(0x52);
  pClient->DoAction(0, 25);
  pClient->CastSpell(7);
  // Spell 7 went out as a BF packet and 8 goes as text, so the 8 found below shows that the text
  // route remembers its spell too.
  netOldSpellbook = 1;
  pClient->CastSpell(8);
  // The popup packet carries the serial but not the click position, so the client has to keep the
  // position itself.
  pClient->RequestPopup(0x51, 120, 80);
  EXPECT_EQ(pClient->lastObject, 0x40000001u);
  EXPECT_EQ(pClient->lastTarget, 0x51u);
  EXPECT_EQ(pClient->lastAttack, 0x52u);
  EXPECT_EQ(pClient->lastSkill, 25);
  EXPECT_EQ(pClient->lastSpell, 8);
  EXPECT_EQ(pClient->popupClickX, 120);
  EXPECT_EQ(pClient->popupClickY, 80);
}

// The value for no target changes with IS_UOX3 alone. Once the shard names an opponent, its serial
// 0x51 is returned even with UOX3 set.
TEST_F(ClientRequests, TheAttackTargetIsMinusOneForNoneOnlyWithUox3) {
  EXPECT_EQ(pClient->GetAttackTarget(), 0u);
  IS_UOX3 = 1;
  EXPECT_EQ(pClient->GetAttackTarget(), 0xFFFFFFFFu);
  ASSERT_TRUE(Deliver({testshard::AttackReplyPacket(0x51)}));
  EXPECT_EQ(pClient->GetAttackTarget(), 0x51u);
}

}  // namespace
