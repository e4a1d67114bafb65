// The game natives, called from a script with the program's natives: the settings by number,
// the camera, the bit operations, the characters and items of the world, the light level and
// the timer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "Game.h"
#include "NativeCases.h"
#include "csl/host/CSLHandler.h"
#include "renderer/3d/Camera.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "support/FakeClock.h"

namespace {

// A snippet is either a single expression or a block in braces that calls record itself. The
// answer is the text the run gives back.
struct Case {
  const char* snippet;
  const char* answer;
};

// Puts all the snippets into one script and runs them in list order. A setting changed by one case
// is therefore still changed for the cases after it. The extra text is passed on to the script as
// well.
void ExpectAnswers(const std::vector<Case>& cases, const std::string& extra = "") {
  std::vector<std::string> snippets;
  for (const Case& c : cases) snippets.push_back(c.snippet);
  hosttest::NativeCases script(snippets, extra);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(script.Run(i), cases[i].answer) << cases[i].snippet;
}

// A renderer that only holds what the natives give it.
class HeldRenderer : public Renderer {
 public:
  // The overrides do nothing and return fixed values. The light level that the test reads back is
  // kept by the Renderer base class.
  int Init() override { return 0; }
  int DeInit() override { return 0; }
  int RenderScene() override { return 0; }
  void PickObject(int, int, cDynamicObject**, cCharacter**) override {}
  bool PickPosition(int, int, int, int&, int&, int&) override { return false; }
  int GetViewDistance() const override { return 8; }
};

class GameNatives : public testing::Test {
 protected:
  // The settings, the camera and both object lists are globals, so each test has to put them back.
  // Passing a null renderer also releases the one the light test hands over.
  void TearDown() override {
    ROOF_FADE_TIME = roofFadeTime_;
    PERSPECTIVE = perspective_;
    MUSIC = music_;
    LOGIN = login_;
    PASSWORD = password_;
    cameraRoofCutting = 1;
    cameraFirstPerson = false;
    pCamera.Reset();
    pCharacterList.Clear();
    pDynamicObjectList.Clear();
    pGame.SetRenderer(nullptr);
  }

  // Google Test builds a new fixture object for each test, so these initializers save the settings
  // before the test body changes them.
  int roofFadeTime_ = ROOF_FADE_TIME, perspective_ = PERSPECTIVE, music_ = MUSIC;
  std::string login_ = LOGIN, password_ = PASSWORD;
};

// Several answers are joined strings. "030005" is the 0 of the write, the new value 3000 and the 5
// of setting 17. Setting 19 keeps its text after a write, and setting 0 still reads as 1 although
// the write reaches cameraRoofCutting.
TEST_F(GameNatives, SettingsAreReadAndWrittenByNumber) {
  LOGIN = "account";
  ROOF_FADE_TIME = 2000;
  MUSIC = 1;
  ExpectAnswers({
      {"config_getvalue(3)", "account"},
      {"config_getvalue(9)", "0"},
      {"config_getvalue(24)", "0"},
      {"config_getvalue(-1)", "0"},
      {"config_getvalue(19)", "0.8.5"},
      {"config_getvalue(22)", "2000"},
      {"config_getvalue(23)", "1"},
      {"{ record(config_setvalue(22, 3000) | config_getvalue(22) | config_getvalue(17)); }", "030005"},
      {"{ config_setvalue(23, 0); record(config_getvalue(23)); }", "0"},
      {"{ config_setvalue(4, \"new secret\"); record(config_getvalue(4)); }", "new secret"},
      {"{ record(config_setvalue(0, 0) | config_getvalue(0)); }", "01"},
      {"{ record(config_setvalue(19, 1) | config_getvalue(19)); }", "00.8.5"},
  });
  EXPECT_EQ(ROOF_FADE_TIME, 3000);
  EXPECT_EQ(cameraRoofCutting, 0);
  EXPECT_EQ(PASSWORD, "new secret");
}

// A count of 33 shifts by 1, so 4 becomes 2, and a count of -1 shifts by 31. Right shifts keep the
// sign: -2147483648 shifted by 31 gives -1.
TEST_F(GameNatives, BitOperationsTakeShiftCountsModulo32) {
  ExpectAnswers({
      {"utils_bit_and(12, 10)", "8"},
      {"utils_bit_or(12, 3)", "15"},
      {"utils_bit_and(-1, 4294967295)", "-1"},
      {"utils_bit_rightshift(-8, 1)", "-4"},
      {"utils_bit_rightshift(1, 33)", "0"},
      {"utils_bit_rightshift(4, 33)", "2"},
      {"utils_bit_rightshift(-2147483648, -1)", "-1"},
      {"utils_bit_leftshift(1, 31)", "-2147483648"},
      {"utils_bit_leftshift(3, 33)", "6"},
      {"utils_bit_leftshift(1, -1)", "-2147483648"},
  });
}

TEST_F(GameNatives, TheCameraTurnsZoomsAndResets) {
  hosttest::NativeCases script({"camera_move(0, 30)", "camera_move(3, 30)", "camera_move(4, 30)", "camera_zoom(0, 20)",
                                "camera_zoom(1, 10)", "camera_zoom(2, 10)", "camera_firstperson(1)", "camera_reset()"});
  // Starts from the reset state, so the values saved next do not depend on an earlier test.
  pCamera.Reset();
  const float pitch = pCamera.pitch, yaw = pCamera.yaw, zoom = pCamera.zoom;
  EXPECT_EQ(script.Run(size_t(0)), "0");
  // A movement of 30 turns the camera by 10, a third of the amount given. Direction 0 lowers the
  // pitch, while direction 3 raises the yaw.
  EXPECT_FLOAT_EQ(pCamera.pitch, pitch - 10);
  script.Run(size_t(1));
  EXPECT_FLOAT_EQ(pCamera.yaw, yaw + 10);
  script.Run(size_t(2));
  // Direction 4 changes nothing, so the yaw stays where the step before left it.
  EXPECT_FLOAT_EQ(pCamera.yaw, yaw + 10);
  script.Run(size_t(3));
  EXPECT_FLOAT_EQ(pCamera.zoom, zoom - 1);
  script.Run(size_t(4));
  script.Run(size_t(5));
  // Zoom steps count a twentieth: 20 took 1 away and 10 gives 0.5 back. The call with direction 2
  // in between has no effect.
  EXPECT_FLOAT_EQ(pCamera.zoom, zoom - 0.5f);
  script.Run(size_t(6));
  EXPECT_FLOAT_EQ(pCamera.zoom, -3.4f);
  EXPECT_TRUE(cameraFirstPerson);
  script.Run(size_t(7));
  EXPECT_FALSE(cameraFirstPerson);
  // The reset is compared with fixed numbers and not with the saved values, which pins the
  // defaults themselves.
  EXPECT_FLOAT_EQ(pCamera.zoom, 8);
  EXPECT_FLOAT_EQ(pCamera.yaw, 225);
}

// The serial 0x80000001 has its top bit set, so a script may write it as 2147483649 or as
// -2147483647. Both have to find the same character.
TEST_F(GameNatives, CharactersAndItemsAreReadBySerial) {
  cCharacter* iolo = pCharacterList.Add(0x80000001, 1500, 1000, 0, 0x190);
  iolo->SetName("Iolo");
  iolo->nameHue = 0xFFFF;
  iolo->status.sex = 1;
  iolo->status.hits = 40;
  *iolo->GetSkill(3) = {501, 450, 1000, 2};
  // Added out of order on purpose. The character's two items are listed as 0x40000001 and then
  // 0x40000003, by serial and not by time of adding. The third belongs to parent 7 and is not
  // counted.
  for (uint32_t serial : {0x40000003u, 0x40000001u, 0x40000002u}) {
    cDynamicObject* item = pDynamicObjectList.Add(serial);
    item->parent = serial == 0x40000002u ? 7 : 0x80000001;
    item->hue = 0x481;
    item->tileId = 0x0E75;
    item->amount = 12;
    item->x = 40;
    item->y = 50;
    item->z = -3;
  }
  // Some natives answer through the variables passed to them. char_getskill returns 501 and fills
  // u, c and l with 450, 1000 and 2, but leaves n and b at "-". object_getposition leaves its
  // variables alone for the unknown serial 9, so the first item's position remains.
  ExpectAnswers({
      {"char_getstatus(2147483649, 0)", "Iolo"},
      {"char_getstatus(-2147483647, 1)", "40"},
      {"char_getstatus(2147483649, 4)", "1"},
      {"char_getstatus(2147483649, 26)", ""},
      {"char_getstatus(5, 1)", ""},
      {"char_gethighlighthue(2147483649)", "65535"},
      {"char_gethighlighthue(5)", "-1"},
      {"{ var n = \"-\"; var u; var c; var l; var b = \"-\"; var v = char_getskill(2147483649, 3, n, u, c, l, b);"
       " record(v | \" \" | n | \" \" | u | \" \" | c | \" \" | l | \" \" | b); }",
       "501 - 450 1000 2 -"},
      {"char_getskill(5, 3)", ""},
      {"object_getcontentcount(2147483649)", "2"},
      {"object_getcontententry(2147483649, 0)", "1073741825"},
      {"object_getcontententry(2147483649, 1)", "1073741827"},
      {"object_getcontententry(2147483649, 2)", "0"},
      {"object_gethue(1073741825)", "1153"},
      {"object_getbody(1073741825)", "3701"},
      {"object_getquantity(1073741825)", "12"},
      {"object_getparent(1073741826)", "7"},
      {"object_gethue(9)", "0"},
      {"{ var x = 1; var y = 1; var z = 1; object_getposition(1073741825, x, y, z); object_getposition(9, x, y, z);"
       " record(x | \",\" | y | \",\" | z); }",
       "40,50,-3"},
      {"char_addtext(5, \"hi\")", "0"},
      {"char_addtext(2147483649, \"hi\")", "1"},
      {"char_addtext(2147483649, \"there\", 300, 52)", "1"},
  });
  // Three texts were sent, but the one for the unknown serial 5 was dropped. The first text left
  // out its time and hue and so shows the defaults, 5000 and 0.
  ASSERT_EQ(iolo->overheadTexts.size(), 2u);
  EXPECT_EQ(iolo->overheadTexts.front().timeout, 5000u);
  EXPECT_EQ(iolo->overheadTexts.front().hue, 0);
  EXPECT_EQ(iolo->overheadTexts.back().timeout, 300u);
  EXPECT_EQ(iolo->overheadTexts.back().hue, 52);
}

// Here -1 means that the level was set and 0 that it was refused. The scale runs backwards: level
// 31 gives a light of 0 and level 0 gives 1.
TEST_F(GameNatives, TheLightLevelNeedsARendererAndALevelOfTheRange) {
  hosttest::NativeCases script({"quarn_setlightlevel(31)", "quarn_setlightlevel(32)", "quarn_setlightlevel(0)",
                                "quarn_playsound(1, 100)", "quarn_playmusic(8, 0)"});
  EXPECT_EQ(script.Run(size_t(0)), "0");
  pGame.SetRenderer(std::make_unique<HeldRenderer>());
  EXPECT_EQ(script.Run(size_t(0)), "-1");
  EXPECT_FLOAT_EQ(pGame.GetRenderer()->GetLightLevel(), 0);
  EXPECT_EQ(script.Run(size_t(1)), "0");
  // Level 32 is out of range, so the light keeps the value from the call before.
  EXPECT_FLOAT_EQ(pGame.GetRenderer()->GetLightLevel(), 0);
  EXPECT_EQ(script.Run(size_t(2)), "-1");
  EXPECT_FLOAT_EQ(pGame.GetRenderer()->GetLightLevel(), 1);
  // Without a mixer nothing plays.
  EXPECT_EQ(script.Run(size_t(3)), "-1");
  EXPECT_EQ(script.Run(size_t(4)), "-1");
}

TEST_F(GameNatives, TheTimerCallsItsFunctionWhenDue) {
  // The clock has to be in place before the script sets the timer, because the due time is
  // measured from it: 5000 + 250 = 5250.
  testsupport::FakeClock clock(5000);
  hosttest::NativeCases script({"game_settimer(250, \"ring\")"}, "var ring() { record(\"ring\"); }\n");
  EXPECT_EQ(script.Run(size_t(0)), "0");
  // Removes what running the snippet recorded, so that the next check sees only calls made by the
  // timer.
  testsupport::EventScript::Calls().clear();
  clock.Advance(249);
  // The timer is examined only when Handle runs. At 5249 it is one tick short and must stay
  // silent, and at 5250 it is due.
  pGame.Handle();
  EXPECT_TRUE(testsupport::EventScript::Calls().empty());
  clock.Advance(1);
  pGame.Handle();
  EXPECT_EQ(testsupport::EventScript::Calls(), std::vector<std::string>{"ring"});
}

}  // namespace
