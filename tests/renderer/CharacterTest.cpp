// A character's own game step: turning, walking, the animation it chooses, the server's actions
// and how they end; and the mount table.

#include "renderer/Character.h"

#include <gtest/gtest.h>

#include "renderer/MountTable.h"
#include "support/FakeClock.h"

namespace {

// The clock starts at 5000, the base of the ticks expected below. One character serves a whole
// test, so table cases must set again every field that the case before may have changed.
class CharacterStep : public testing::Test {
 protected:
  testsupport::FakeClock clock_{5000};
  cCharacter character_{1};
};

// A direction counts steps of 45 degrees, and turning runs at 375 degrees per second. In 0.01 s
// that is 3.75 degrees: 350 becomes 353.75, and 359 becomes 362.75, which wraps to 2.75. From 358
// only 2 degrees are left, so the turn ends on 0 instead of passing it.
TEST_F(CharacterStep, TurnsTheShortWayAtItsSpeed) {
  struct Case {
    float facing;
    uint8_t direction;
    float dt, expected;
  } cases[] = {
      {350, 0, 0.01f, 353.75f},  // up through 0
      {10, 7, 0.01f, 6.25f},     // down through 0 to 315
      {359, 1, 0.01f, 2.75f},    // wraps past 360
      {358, 0, 0.01f, 0},        // the last step lands on the target
      {0, 2 | cCharacter::kRunning, 1, 90},  // the run bit is no direction
      {180, 0, 0.1f, 217.5f},    // half way round turns up
  };
  for (const Case& c : cases) {
    character_.facing = c.facing;
    character_.direction = c.direction;
    character_.Handle(c.dt);
    EXPECT_FLOAT_EQ(character_.facing, c.expected) << c.facing << " toward " << int(c.direction);
  }
}

TEST_F(CharacterStep, WalksTowardItsDestinationAndStopsThere) {
  struct Case {
    float destX, destZ, dt;
    float x, z;
    bool moving;
  } cases[] = {
      {2, 0, 0.1f, 0.375f, 0, true},   // 3.75 cells per second
      {0.3f, 0, 0.1f, 0.3f, 0, false},  // closer than a step: arrives
      {6, 0, 0.1f, 6, 0, false},        // farther than 5 cells: jumps
      {0, 20, 0.1f, 0, 3.75f, true},    // 20 z units count 2 cells, climbed in game units
  };
  for (const Case& c : cases) {
    character_.x = character_.y = character_.z = 0;
    character_.destX = c.destX, character_.destY = 0, character_.destZ = c.destZ;
    character_.moving = true;
    character_.Handle(c.dt);
    EXPECT_FLOAT_EQ(character_.x, c.x) << c.destX << ", " << c.destZ;
    EXPECT_FLOAT_EQ(character_.z, c.z) << c.destX << ", " << c.destZ;
    EXPECT_EQ(character_.moving, c.moving) << c.destX << ", " << c.destZ;
  }
  // Standing still it goes nowhere, whatever its destination says.
  character_.x = 0, character_.destX = 2;
  character_.moving = false;
  character_.Handle(0.1f);
  EXPECT_EQ(character_.x, 0);
}

// The expected numbers also fix the order of precedence: a mount beats war mode, as the kirin row
// at war gives 48, and war mode beats running, as moving at war gives 6 even with the run bit set.
// An item that is no mount leaves the choice as on foot.
TEST_F(CharacterStep, ChoosesWhatToPlay) {
  struct Case {
    const char* what;
    bool moving, running, warMode;
    uint16_t mountItem;  // 0: none
    int expected;
  } cases[] = {
      {"standing", false, false, false, 0, 4},
      {"standing at war", false, false, true, 0, 5},
      {"walking", true, false, false, 0, 1},
      {"running", true, true, false, 0, 3},
      {"moving at war", true, true, true, 0, 6},
      {"on a horse", false, false, false, 16018, 24},
      {"riding a horse", true, true, false, 16018, 25},
      {"on a kirin", false, false, true, 16045, 48},
      {"riding a kirin", true, false, false, 16045, 49},
      {"on an item that is no mount", false, false, false, 1234, 4},
  };
  // The mount lookup prints a line for item 1234, which is of no interest here.
  testing::internal::CaptureStdout();
  for (const Case& c : cases) {
    cCharacter character(2);
    // Three cells is under the 5 cell jump and far more than one step of 0.01 s, so a moving
    // character is still on its way after Handle.
    character.destX = 3;
    character.moving = c.moving;
    character.direction = c.running ? cCharacter::kRunning : 0;
    character.warMode = c.warMode;
    if (c.mountItem) character.AddEquip(cCharacter::kMountLayer)->itemId = c.mountItem;
    character.Handle(0.01f);
    EXPECT_EQ(character.animation, c.expected) << c.what;
  }
  testing::internal::GetCapturedStdout();
}

// Changing to a standing animation sets blendUntil to the current tick plus 100, here 5000 + 100.
// Changing to a walk sets it to the current tick itself, which leaves no time to blend.
TEST_F(CharacterStep, KeepsDrawingThePreviousAnimationForAMomentWhileStanding) {
  character_.Handle(0.01f);
  EXPECT_EQ(character_.animation, 4);
  EXPECT_EQ(character_.previousAnimation, 0);
  EXPECT_EQ(character_.blendUntil, 5100u);

  // Moves well past 5100, so a tick written again without a change of animation would show up as a
  // different value.
  clock_.Advance(500);
  character_.Handle(0.01f);  // no change: the tick stays
  EXPECT_EQ(character_.blendUntil, 5100u);

  character_.destX = 3;
  character_.moving = true;
  character_.Handle(0.01f);
  EXPECT_EQ(character_.animation, 1);
  EXPECT_EQ(character_.previousAnimation, 4);
  EXPECT_EQ(character_.blendUntil, 5500u);  // a walk starts at once

  character_.forcedAnimation = 12;  // the server's action wins over the choice
  character_.Handle(0.01f);
  EXPECT_EQ(character_.animation, 12);
}

// The animation set that the test's bodies animate with: the body number itself.
int BodyIsTheSet(int body) { return body; }

// Swaps the global lookup from body to animation set for one that returns the body number, so a
// test picks a set simply by setting the body. The destructor puts the former lookup back for the
// tests that follow.
class ServerAction : public testing::Test {
 protected:
  // The member initializer saves the old lookup before the constructor body overwrites it; the
  // other way round, the destructor would restore the test's own function.
  ServerAction() : game_(pAnimationSetOf) { pAnimationSetOf = BodyIsTheSet; }
  ~ServerAction() override { pAnimationSetOf = game_; }

  // The forced animation of an action for a character of the set, riding `mountItem` (0: none).
  static int Play(int set, int action, uint16_t mountItem = 0) {
    cCharacter character(1);
    character.SetBody(uint16_t(set));
    // A marker that none of the tested actions maps to, so getting -7 back shows that SetAnimation
    // left the field untouched.
    character.forcedAnimation = -7;
    if (mountItem) character.AddEquip(cCharacter::kMountLayer)->itemId = mountItem;
    character.SetAnimation(action, 1);
    return character.forcedAnimation;
  }

  AnimationSetLookup game_;
};

// Columns are the sets 0 to 4, so action 3 on set 2 plays 33. Sets 0 and 1 agree in every row. An
// action without a mapping of its own passes through unchanged, as 26 and -3 do.
TEST_F(ServerAction, MapsActionsOntoTheAnimationsOfEachSet) {
  struct Case {
    int action;
    int bySet[5];
  } cases[] = {
      {0, {0, 0, 0, 0, 0}},        {1, {0, 0, 2, 4, 2}},        {3, {2, 2, 33, 22, 4}},
      {6, {11, 11, 12, 12, 12}},   {8, {9, 9, 22, 21, 22}},     {9, {9, 9, 4, 12, 9}},
      {10, {12, 12, 4, 10, 10}},   {12, {14, 14, 22, 12, 12}},  {13, {15, 15, 13, 13, 13}},
      {14, {16, 16, 14, 14, 14}},  {20, {10, 10, 20, 20, 20}},  {22, {23, 23, 22, 22, 22}},
      {26, {26, 26, 26, 26, 26}},  {35, {76, 76, 35, 35, 35}},  {105, {83, 83, 105, 105, 105}},
      {-3, {-3, -3, -3, -3, -3}},
  };
  testing::internal::CaptureStdout();
  for (const Case& c : cases) {
    for (int set = 0; set < 5; ++set) EXPECT_EQ(Play(set, c.action), c.bySet[set]) << "action " << c.action << ", set " << set;
  }
  testing::internal::GetCapturedStdout();
  // Another set leaves what plays alone.
  EXPECT_EQ(Play(5, 1), -7);
  EXPECT_EQ(Play(200, 105), -7);
}

// One capture spans all three calls, so the exact text proves both the order of the two traces and
// the silence of set 2.
TEST_F(ServerAction, TracesActionsThatPeopleHaveNoAnimationFor) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Play(0, 15), 15);
  EXPECT_EQ(Play(1, 99), 99);
  EXPECT_EQ(Play(2, 15), 15);  // creatures play later actions as they stand, silently
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unknown Animation Type: 15\nUnknown Animation Type: 99\n");
}

// The mount's type decides which animation replaces the attack: action 26 becomes 27 on type 1 but
// 51 on type 4. With no mount, or an item the mount table does not know, the action keeps its own
// number.
TEST_F(ServerAction, AttacksOnHorsebackFollowTheMount) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Play(0, 26, 16018), 27);  // a horse: type 1
  EXPECT_EQ(Play(1, 28, 16018), 29);
  EXPECT_EQ(Play(0, 26, 16045), 51);  // a kirin: type 4
  EXPECT_EQ(Play(0, 28, 16060), 60);  // type 5
  EXPECT_EQ(Play(0, 27), 27);         // on foot
  EXPECT_EQ(Play(0, 27, 1234), 27);   // on something that is no mount
  testing::internal::GetCapturedStdout();
}

TEST_F(ServerAction, EndsAsTheRepeatModeSays) {
  struct Case {
    int repeatMode;
    int cyclesToEnd;  // 0: never
  } cases[] = {{0, 0}, {2, 2}, {1, 1}, {-1, 1}, {7, 1}};
  for (const Case& c : cases) {
    cCharacter character(1);
    // Body 2 selects set 2, where action 7 plays animation 10, the value the loop below watches
    // for.
    character.SetBody(2);
    character.SetAnimation(7, c.repeatMode);
    EXPECT_EQ(character.animationTime, 0);
    character.SetAnimationTime(0.4f);
    EXPECT_FLOAT_EQ(character.animationTime, 0.4f);
    int cycles = 0;
    // Setting the time to 0 counts as one finished cycle. Mode 2 survives the first and ends on
    // the second, and the modes -1 and 7 end after one, just as 1 does. The limit of 5 is needed
    // for mode 0, which never ends and would loop forever.
    while (character.forcedAnimation == 10 && cycles < 5) {
      character.SetAnimationTime(0);
      ++cycles;
    }
    // An action that has ended leaves -1, which frees the character to choose its own animation
    // again.
    EXPECT_EQ(character.forcedAnimation, c.cyclesToEnd ? -1 : 10) << "mode " << c.repeatMode;
    if (c.cyclesToEnd) {
      EXPECT_EQ(cycles, c.cyclesToEnd) << "mode " << c.repeatMode;
    }
    EXPECT_EQ(character.animationTime, 0);
  }
}

// Several items may share a body, as 16379 and 16382 share 213, so a body does not lead back to a
// single item.
TEST(MountTable, GivesEveryMountsBodyAndType) {
  const MountInfo mounts[] = {
      {16018, 284, 1}, {16030, 190, 1}, {16031, 200, 1}, {16032, 226, 1}, {16033, 228, 1}, {16034, 204, 1},
      {16035, 210, 3}, {16036, 218, 3}, {16037, 219, 3}, {16038, 220, 2}, {16039, 177, 1}, {16040, 117, 1},
      {16041, 114, 1}, {16042, 115, 1}, {16045, 132, 4}, {16047, 120, 1}, {16048, 121, 1}, {16049, 119, 1},
      {16050, 118, 1}, {16051, 144, 7}, {16053, 116, 1}, {16054, 178, 1}, {16055, 179, 1}, {16056, 187, 6},
      {16058, 188, 6}, {16059, 793, 1}, {16060, 791, 5}, {16061, 794, 5}, {16062, 799, 5}, {16379, 213, 1},
      {16380, 243, 1}, {16381, 241, 1}, {16382, 213, 1},
  };
  testing::internal::CaptureStdout();
  for (const MountInfo& mount : mounts) {
    const MountInfo found = GetMountInfo(mount.itemId);
    EXPECT_EQ(found.body, mount.body) << mount.itemId;
    EXPECT_EQ(found.type, mount.type) << mount.itemId;
  }
  // The lookup prints only for items it does not know, so empty output confirms that every row was
  // found.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(MountTable, TracesAnItemThatIsNoMount) {
  // 16043 falls in a gap between known mounts, and 0 and 65535 are the ends of the 16-bit range.
  // Each yields body 0 and type 0.
  for (uint16_t item : {uint16_t(16043), uint16_t(0), uint16_t(65535)}) {
    testing::internal::CaptureStdout();
    const MountInfo found = GetMountInfo(item);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Mount TileID: " + std::to_string(item) + "\n");
    EXPECT_EQ(found.body, 0);
    EXPECT_EQ(found.type, 0);
  }
}

TEST(Character, KeepsOneEntryPerLayerAndSkill) {
  cCharacter character(9);
  cEquipEntry* shirt = character.AddEquip(5);
  EXPECT_EQ(shirt->layer, 5);
  EXPECT_EQ(shirt->animationId, 10);
  shirt->serial = 77;
  // Adding to a worn layer returns the existing entry instead of a fresh one, so the serial
  // written through the first pointer survives.
  EXPECT_EQ(character.AddEquip(5), shirt);
  EXPECT_EQ(character.GetEquip(5)->serial, 77u);
  EXPECT_EQ(character.GetEquip(6), nullptr);
  character.RemoveEquip(5);
  character.RemoveEquip(200);  // a layer it never wore
  EXPECT_EQ(character.GetEquip(5), nullptr);

  // Unlike GetEquip, which returns null for a layer not worn, GetSkill creates a missing entry
  // with value 0 and keeps it, so the 500 written here is found by the next call.
  cSkillEntry* skill = character.GetSkill(65535);
  EXPECT_EQ(skill->value, 0);
  skill->value = 500;
  EXPECT_EQ(character.GetSkill(65535)->value, 500);
}

}  // namespace
