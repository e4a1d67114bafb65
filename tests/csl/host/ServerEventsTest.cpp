// What the server's speech, target, menu, context-menu and cue packets make of the script's
// events, through the client that quarn_connect made on the fake network.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "Config.h"
#include "Game.h"
#include "NativeCases.h"
#include "NetTestSupport.h"
#include "ScriptedClientTest.h"
#include "csl/host/CSLHandler.h"
#include "datawriter/ClilocWriter.h"
#include "gui/GUIHandler.h"
#include "loaders/ClilocLoader.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/CharacterList.h"
#include "renderer/particles/ParticleHandler.h"
#include "renderer/particles/ParticleLoader.h"
#include "support/ScratchDir.h"
#include "support/EventScript.h"
#include "testshard/PlayPackets.h"

using nettest::Hex;
using testshard::Bytes;
using testsupport::EventScript;

namespace {

// The character list, the cliloc loader, USE_CLILOCS and the game's target mode are globals that
// outlive a test, so TearDown puts them back. The target test, for one, ends with a request still
// unanswered.
class ServerEvents : public hosttest::ScriptedClientTest {
 protected:
  // A C++ program starts in the "C" locale. The accented letter and the snowman expected below
  // come through only if the environment names a UTF-8 locale.
  static void SetUpTestSuite() { setlocale(LC_ALL, ""); }
  void TearDown() override {
    pCharacterList.Clear();
    pClilocLoader.DeInit();
    USE_CLILOCS = 1;
    pGame.SetTargetMode(0);
    hosttest::ScriptedClientTest::TearDown();
  }
  // The action's result is dropped, so callers bring values out through captured references. Only
  // one stdout capture can be active at a time, so calls must not be nested.
  template <typename Action>
  std::string Printed(Action action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
  }
};

// Server texts are never a format, and a character that the locale lacks is a "?".
TEST_F(ServerEvents, SpeechOfEveryKindReachesTheScriptAsSent) {
  hosttest::NativeCases script({});
  Connect();
  datawriter::ClilocWriter cliloc;
  cliloc.Add(1000, "~1_AMOUNT~ gold for ~2_NAME~ %s");
  pClilocLoader.Read(cliloc.Bytes());
  // The text is "5", a tab and "abc": the tab separates the arguments, which fill ~1_AMOUNT~ and
  // ~2_NAME~ in the entry above.
  const Bytes fiveTabAbc = Hex("3500 0900 6100 6200 6300 0000");  // little-endian UCS-2
  std::string printed;
  std::vector<std::string> heard;
  printed = Printed([&] {
    heard = Heard({
        testshard::SpeechPacket(0x80000001, 52, "%s %n %x", "%s %n %x"),
        testshard::SpeechPacket(2, 52, std::string(30, 'n'), ""),
        testshard::UnicodeSpeechPacket(3, 0x0481, "Iolo", u"h\u00e9llo \u2603 \xD800!"),
        testshard::LocalizedMessagePacket(4, 0x3B2, 1000, "Vendor", fiveTabAbc),
        testshard::DamagePacket(5, 17),
    });
  });
  // Serials reach the script as signed 32-bit numbers, so 0x80000001 becomes -2147483647. The name
  // of 30 letters loses its last one, the lone surrogate turns into "?", and damage arrives as
  // speech with the amount as its text and no name.
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "net_speech(%s %n %x,%s %n %x,-2147483647,52)",
                       "net_speech(," + std::string(29, 'n') + ",2,52)",
                       "net_speech(h\u00e9llo \u2603 ?!,Iolo,3,1153)",
                       "net_speech(5 gold for abc %s,Vendor,4,946)",
                       "net_speech(17,,5,53)",
                   }));
  EXPECT_EQ(printed, "Iolo: h\u00e9llo \u2603 ?!\n");

  // With clilocs switched off the localized message raises no event at all, although its entry is
  // still loaded.
  USE_CLILOCS = 0;
  EXPECT_EQ(Heard({testshard::LocalizedMessagePacket(4, 0x3B2, 1000, "Vendor", fiveTabAbc)}),
            std::vector<std::string>{});
}

// The target function runs once, after the game has taken the request; the answer names it.
TEST_F(ServerEvents, ATargetRequestRunsTheWaitingFunctionOnce) {
  hosttest::NativeCases script({"net_waitfortarget(\"f\")", "net_waitfortarget(\"again\")", "net_sendtarget(77)"},
                               "var f() { record(\"f\"); }\n"
                               "var again() { record(\"again\"); net_waitfortarget(\"again\"); }\n");
  Connect();
  EXPECT_EQ(Printed([&] { script.Run(size_t(0)); }), "fname: f\n");
  EXPECT_EQ(Heard({testshard::TargetCursorPacket(0, 0x01020304)}), std::vector<std::string>{"f"});
  EXPECT_EQ(pGUIHandler.CursorSlot(), GUIHandler::kTargetCursor);
  // The first request used up the waiting function, so this one calls nothing but still puts the
  // game into target mode.
  EXPECT_EQ(Heard({testshard::TargetCursorPacket(1, 0x0A0B0C0D)}), std::vector<std::string>{});
  EXPECT_EQ(pGame.GetTargetMode(), 2);

  network.sent.clear();
  EXPECT_EQ(script.Run(size_t(2)), "0");
  // The answer carries the id of the latest request, 0x0A0B0C0D, and the object 77 as 0x4D.
  EXPECT_EQ(network.sent, Hex("6C 00 0A0B0C0D 00 0000004D 00000000 000000 00"));
  EXPECT_EQ(pGUIHandler.CursorSlot(), GUIHandler::kCursor);
  EXPECT_EQ(pClient->lastTarget, 77u);

  // This function registers itself again while it runs. Both requests are handled in one poll and
  // both reach it, so the registration made during the call must not be wiped when the call
  // returns.
  script.Run(size_t(1));
  EXPECT_EQ(Heard({testshard::TargetCursorPacket(0, 1), testshard::TargetCursorPacket(0, 2)}),
            (std::vector<std::string>{"again", "again"}));
}

TEST_F(ServerEvents, MenusAndContextMenusAreReadWhileTheirEventsRun) {
  hosttest::NativeCases script(
      {"net_getmenuitem(0)", "net_getpopupentry(2)"},
      "var net_menuitems(const dialog, const menu, const count, const title) {\n"
      "  var model = -1;\n"
      "  var text = net_getmenuitem(1, model);\n"
      "  var past = -1;\n"
      "  record(dialog | \" \" | menu | \" \" | count | \" \" | title | \": \" | text | \" \" | model | \", '\" |\n"
      "         net_getmenuitem(2, past) | \"' \" | past);\n"
      "}\n"
      "var net_displaypopup(const count, const x, const y) {\n"
      "  record(count | \" at \" | x | \",\" | y | \": \" | net_getpopupentry(0) | \"/\" | net_getpopuptag(0) |\n"
      "         \" \" | net_getpopupentry(1) | \"/\" | net_getpopuptag(1) | \" '\" | net_getpopupentry(2) | \"'\");\n"
      "}\n");
  Connect();
  // The context menu's packet brings no position: the 120,80 that the script hears is what was
  // passed here.
  pClient->RequestPopup(0x4000, 120, 80);
  // Index 2 is one past the end of both lists: the text is empty, and net_getmenuitem sets its
  // model variable from -1 to 0.
  EXPECT_EQ(Heard({testshard::MenuPacket(9, 3, "Tools", {{0x0F39, "Shovel"}, {0x0E86, "Pickaxe"}}),
                   testshard::ContextMenuPacket(0x4000, {{6, 6103, 0x20}, {7, 6145, 0}}),
                   testshard::DyeWindowPacket(0x4001, 0x0FAB)}),
            (std::vector<std::string>{"9 3 2 Tools: Pickaxe 3718, '' 0", "2 at 120,80: 6103/6 6145/7 ''",
                                      "net_dyewindow(16385,4011)"}));
  EXPECT_EQ(script.Run(size_t(0)), "");  // the menu is gone with its event
  EXPECT_EQ(script.Run(size_t(1)), "");

  // A list that claims more than its packet holds raises nothing and names the packet.
  testing::internal::CaptureStderr();
  // The last arguments claim two and three entries where the packets hold one. Not even the entry
  // that is there reaches the script.
  const std::vector<std::string> heard =
      Heard({testshard::MenuPacket(9, 3, "Tools", {{0x0F39, "Shovel"}}, 2),
             testshard::ContextMenuPacket(0x4000, {{6, 1, 0}}, 3)});
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(heard, std::vector<std::string>{});
  EXPECT_NE(log.find("NET | Packet 0x7C"), std::string::npos) << log;
  EXPECT_NE(log.find("NET | Packet 0xBF"), std::string::npos) << log;
}

// Reports failure for every image, so the effects load without any texture file.
bool NoImage(const std::string&, Texture&) { return false; }

// The effects start in the particle handler: the moving one toward its target, the fixed one at
// its place and the one on a mobile attached to the character, first at its cell.
TEST_F(ServerEvents, EffectsStartWithTheirLinesAndTheMapDialogWritesItsOwn) {
  testsupport::ScratchDir dir;
  std::string effects;
  // Only 14000, 14002 and 14003 get a definition. The packets below also name 14001, 14004 and
  // 14005, which start nothing.
  for (int id : {0x36B0, 0x36B2, 0x36B3}) {
    effects += "<effect><name>e" + std::to_string(id) + "</name><appeartype>1</appeartype><effect_id>" +
               std::to_string(id) + "</effect_id></effect>";
  }
  dir.Write("particles.xml", "<effect_collection>" + effects + "</effect_collection>");
  pParticleLoader.SetTextureLoader(NoImage);
  pParticleLoader.Load(dir.File("particles.xml"));
  hosttest::NativeCases script({});
  Connect();
  cCharacter* mobile = pCharacterList.Add(0x10, 1500.6f, 1000.2f, 7.6f, 0x190);
  const std::string printed = Printed([&] {
    Heard({testshard::EffectPacket(0, 1, 20, 0x36B0), testshard::EffectPacket(1, 1, 20, 0x36B1),
           testshard::EffectPacket(2, 1, -20, 0x36B2), testshard::EffectPacket(3, 0x10, 0, 0x36B3),
           testshard::EffectPacket(3, 0x11, 0, 0x36B4), testshard::EffectPacket(2, 1, 0, 0x36B5),
           testshard::MapDialogPacket(0x40000001, 0x139D, {1, 2, 300, 400, 200, 150})});
  });
  EXPECT_EQ(printed,
            "Particle: type=0, ID=14000\nMoving FX: \n"
            "Particle: type=1, ID=14001\n"
            "Particle: type=2, ID=14002\nStationary particle\nZ: -20\n"
            "Particle: type=3, ID=14003\nOn player particle\nZ: 8\n"
            "Particle: type=3, ID=14004\nOn player particle\n"
            "Particle: type=2, ID=14005\nStationary particle\nZ: 0\nWarning: Effect not found: 14005\n"
            "Currently not supported - [MapDialog (Key: 1073741825, GumpID: 5021, Upper Left(1, 2), "
            "Lower Right(300, 400), Gumpwidth(200, 150))]\n");
  // An effect that is gone gives an empty vector, which the last check relies on.
  auto at = [](uint32_t id) {
    const cParticleEffect* effect = pParticleHandler.GetEffect(id);
    return effect ? std::vector<float>{effect->Position().x, effect->Position().y, effect->Position().z}
                  : std::vector<float>{};
  };
  // Packet heights are divided by ten, 20 to 2 and -20 to -2. The mobile's effect starts at the
  // rounded cell with an undivided 8, until the mobile's Handle moves it to 7.6 / 10 = 0.76.
  EXPECT_EQ(at(1), (std::vector<float>{100, 200, 2}));
  EXPECT_EQ(at(2), (std::vector<float>{100, 200, -2}));
  EXPECT_EQ(at(3), (std::vector<float>{1501, 1000, 8}));
  EXPECT_EQ(pParticleHandler.GetEffects().size(), 3u);
  EXPECT_EQ(mobile->effectId, 3u);
  mobile->Handle(0.01f);
  EXPECT_FLOAT_EQ(at(3)[2], 0.76f);
  // The moving one heads for (110, 210, 2) and, with no particles to show, goes once there.
  for (int step = 0; step < 19; ++step) pParticleHandler.Update();
  // Each update moves it by 0.5 on both axes: 100 + 19 * 0.5 = 109.5. The twentieth reaches 110
  // and removes the effect.
  EXPECT_EQ(at(1), (std::vector<float>{109.5f, 209.5f, 2}));
  pParticleHandler.Update();
  EXPECT_EQ(at(1), std::vector<float>{});
  // TearDown doesn't cover the particle globals, so the test empties them and gives the loader its
  // real texture function back.
  pParticleHandler.Clear();
  pParticleLoader.Clear();
  pParticleLoader.SetTextureLoader(LoadTexture);
}

}  // namespace
