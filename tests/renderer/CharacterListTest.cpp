// The list of characters by serial: who hears of additions and deletions, and picking with a ray.

#include "renderer/CharacterList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both callbacks are free functions without access to the fixture, so they record into this shared
// list in call order: '+' or '-' with the character's serial.
std::vector<std::pair<char, uint32_t>> heard;

void HeardAdd(cCharacter* character) { heard.emplace_back('+', character->serial); }
void HeardDelete(cCharacter* character) { heard.emplace_back('-', character->serial); }

class CharacterListTest : public testing::Test {
 protected:
  CharacterListTest() {
    // The list outlives each test, so what an earlier test recorded has to go first.
    heard.clear();
    list_.SetCallbacks(HeardAdd, HeardDelete);
  }

  cCharacterList list_;
};

TEST_F(CharacterListTest, AddsOnceAndAnnouncesAdditionsAndDeletions) {
  // A new character's destination is its own position, so it has nowhere to walk until a caller
  // changes destX, destY or destZ.
  cCharacter* character = list_.Add(0, 10, 20, 5, 400);  // serial 0 is a serial like any other
  EXPECT_EQ(character->x, 10);
  EXPECT_EQ(character->destY, 20);
  EXPECT_EQ(character->destZ, 5);
  EXPECT_EQ(character->body, 400);
  character->hue = 33;

  // Again: the same character, unchanged and unannounced.
  EXPECT_EQ(list_.Add(0, 99, 99, 99, 1), character);
  EXPECT_EQ(character->x, 10);
  EXPECT_EQ(character->body, 400);
  EXPECT_EQ(character->hue, 33);
  EXPECT_EQ(list_.Get(0), character);

  list_.Delete(0);
  list_.Delete(0);           // unknown by now
  list_.Delete(0xFFFFFFFF);  // never known
  EXPECT_EQ(list_.Get(0), nullptr);
  EXPECT_EQ(heard, (std::vector<std::pair<char, uint32_t>>{{'+', 0}, {'-', 0}}));
}

TEST_F(CharacterListTest, ClearsWithoutAnnouncing) {
  list_.Add(1, 0, 0, 0, 1);
  list_.Add(2, 0, 0, 0, 1);
  // Drops the two '+' records of the setup, so anything heard afterwards could come only from
  // Clear.
  heard.clear();
  list_.Clear();
  EXPECT_TRUE(list_.Characters().empty());
  EXPECT_TRUE(heard.empty());
}

TEST_F(CharacterListTest, StepsEveryCharacter) {
  for (uint32_t serial : {5u, 3u}) {
    cCharacter* character = list_.Add(serial, 0, 0, 0, 1);
    character->destX = 2;
    character->moving = true;
  }
  // At 3.75 cells per second a step of 0.1 s covers 0.375 of the 2 cells.
  list_.Handle(0.1f);
  EXPECT_FLOAT_EQ(list_.Get(3)->x, 0.375f);
  EXPECT_FLOAT_EQ(list_.Get(5)->x, 0.375f);
}

// A character's z counts tenths of a drawn unit, and its box is 1.5 drawn units high. From an eye
// at 10, the character at z 0 is hit at 10 - 1.5 = 8.5 and the one at z 30 at 10 - (3 + 1.5) =
// 5.5. At z 120 the box starts at 12, above the eye, so a ray going down cannot meet it.
TEST_F(CharacterListTest, PicksTheNearestCharacterInFrontOfTheRay) {
  // Looking straight down on the cells from 10 units above the ground.
  const Vector3 down{0, 0, -1};
  struct Case {
    const char* what;
    std::vector<std::pair<uint32_t, Vector3>> characters;  // serial and position
    Vector3 origin;
    uint32_t expected;  // 0: none
    float distance;
  } cases[] = {
      {"hit in the box's middle", {{7, {4, 4, 0}}}, {4.45f, 4.55f, 10}, 7, 8.5f},
      {"beside the box", {{7, {4, 4, 0}}}, {4.2f, 4.55f, 10}, 0, 0},
      {"in the next cell", {{7, {4, 4, 0}}}, {5.45f, 4.55f, 10}, 0, 0},
      {"the upper of two", {{7, {4, 4, 0}}, {8, {4, 4, 30}}}, {4.45f, 4.55f, 10}, 8, 5.5f},
      {"behind the eye", {{7, {4, 4, 0}}}, {4.45f, 4.55f, -5}, 0, 0},
      {"in front though another is behind", {{7, {4, 4, 0}}, {8, {4, 4, 120}}}, {4.45f, 4.55f, 10}, 7, 8.5f},
  };
  for (const Case& c : cases) {
    list_.Clear();
    for (const auto& [serial, position] : c.characters) list_.Add(serial, position.x, position.y, position.z, 1);
    float distance = -1;
    cCharacter* picked = list_.Pick(c.origin, down, 0, 0, 0, distance);
    // With 0 standing for no hit, the table has to use serials other than 0, although the list
    // accepts 0 as a serial.
    EXPECT_EQ(picked ? picked->serial : 0, c.expected) << c.what;
    if (picked) {
      EXPECT_NEAR(distance, c.distance, 1e-4) << c.what;
    }
  }
}

TEST_F(CharacterListTest, PicksCharactersWhereTheyAreDrawn) {
  // Drawn relative to camera block (1, 2), with the character's z shown 10 units higher.
  list_.Add(7, 12, 20, 0, 1);
  float distance = 0;
  const Vector3 down{0, 0, -1};
  // The offsets move cell (12, 20) to the drawn cell (4, 4), and z 10 lifts the box by 1 drawn
  // unit, so its top is at 2.5 and the distance is 10 - 2.5 = 7.5. The second pick aims at the
  // unshifted cell and finds nothing.
  cCharacter* picked = list_.Pick({4.45f, 4.55f, 10}, down, -8, -16, 10, distance);
  ASSERT_NE(picked, nullptr);
  EXPECT_NEAR(distance, 7.5f, 1e-4);
  EXPECT_EQ(list_.Pick({12.45f, 20.55f, 10}, down, -8, -16, 10, distance), nullptr);
}

}  // namespace
