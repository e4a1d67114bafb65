/*
 * Tests the skill loader, which takes a skill's place and length from Skills.idx and its button
 * byte and name from skills.mul. The writer's Add and GetSkill count skills from 1, but SetEntry
 * and Index().Add take positions from 0, so position 2 is skill 3. Load writes both files and runs
 * Init, which means that entries have to be set up before it.
 */
#include "loaders/SkillLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Exceptions.h"
#include "datawriter/SkillWriter.h"
#include "support/ScratchDir.h"

namespace {

class SkillLoader : public testing::Test {
 protected:
  void Load() {
    ASSERT_TRUE(writer_.Write(dir_.File("skills.mul"), dir_.File("Skills.idx")));
    loader_.Init(dir_.File("skills.mul"), dir_.File("Skills.idx"));
  }

  testsupport::ScratchDir dir_;
  datawriter::SkillWriter writer_;
  cSkillLoader loader_;
};

TEST_F(SkillLoader, SkillIdsAreIndexPositionsPlusOne) {
  writer_.Add(1, "Alchemy", false);
  writer_.Add(2, "Anatomy", true);
  // An offset of -1 or a length of -1 marks a position without a skill, here skills 3 and 4.
  writer_.Index().SetEntry(2, {-1, 10, 0});
  writer_.Index().SetEntry(3, {0, -1, 0});
  writer_.Add(5, "Arms Lore", true);
  // Offset 0 is Alchemy's record, so the single byte read is its button and the name is empty; the
  // skill still exists.
  writer_.Index().SetEntry(5, {0, 1, 0});  // skill 6: the button byte alone
  Load();
  ASSERT_NE(loader_.GetSkill(1), nullptr);
  EXPECT_EQ(loader_.GetSkill(1)->name, "Alchemy");
  EXPECT_EQ(loader_.GetSkill(1)->button, 0);
  EXPECT_EQ(loader_.GetSkill(2)->name, "Anatomy");
  EXPECT_EQ(loader_.GetSkill(2)->button, 1);
  EXPECT_EQ(loader_.GetSkill(3), nullptr);
  EXPECT_EQ(loader_.GetSkill(4), nullptr);
  EXPECT_EQ(loader_.GetSkill(5)->name, "Arms Lore");
  ASSERT_NE(loader_.GetSkill(6), nullptr);
  EXPECT_EQ(loader_.GetSkill(6)->name, "");
  EXPECT_EQ(loader_.GetSkill(0), nullptr);
}

TEST_F(SkillLoader, NamesEndAtTheFirstNul) {
  writer_.Index().Add(0, {1, 'A', 'b', 0, 'x', 0});
  Load();
  EXPECT_EQ(loader_.GetSkill(1)->name, "Ab");
}

TEST_F(SkillLoader, DamagedEntriesAreSkippedWithALogLine) {
  writer_.Add(1, "Alchemy", false);
  // Skills 2 to 6 in turn: no room for the button byte, a negative length, a huge length, an end
  // at byte 10 behind Alchemy's record, and a negative offset other than -1.
  writer_.Index().SetEntry(1, {0, 0, 0});
  writer_.Index().SetEntry(2, {0, -7, 0});
  writer_.Index().SetEntry(3, {0, 0x7FFFFFFF, 0});
  writer_.Index().SetEntry(4, {5, 5, 0});
  writer_.Index().SetEntry(5, {-3, 2, 0});
  testing::internal::CaptureStderr();
  Load();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(loader_.GetSkill(1), nullptr);
  for (int id = 2; id <= 6; ++id) {
    EXPECT_EQ(loader_.GetSkill(id), nullptr) << id;
    EXPECT_NE(log.find("Skill " + std::to_string(id) + " (offset"), std::string::npos) << log;
  }
}

TEST_F(SkillLoader, InitStartsAfreshAndMissingFilesThrow) {
  writer_.Add(3, "Archery", true);
  Load();
  datawriter::SkillWriter other;
  other.Add(1, "Begging", false);
  ASSERT_TRUE(other.Write(dir_.File("skills.mul"), dir_.File("Skills.idx")));
  loader_.Init(dir_.File("skills.mul"), dir_.File("Skills.idx"));
  // Skill 3 came from the first file and must not survive the second Init.
  EXPECT_EQ(loader_.GetSkill(3), nullptr);
  EXPECT_EQ(loader_.GetSkill(1)->name, "Begging");
  // The first element names std::tuple and thereby fixes the type for the second pair of braces.
  for (auto [data, index, missing] : {std::tuple{"none.mul", "Skills.idx", "none.mul"},
                                      {"skills.mul", "none.idx", "none.idx"}}) {
    try {
      loader_.Init(dir_.File(data), dir_.File(index));
      ADD_FAILURE();
    } catch (const cException& e) {
      EXPECT_EQ(e.GetMessage(), "Could not load skill file: " + dir_.File(missing));
    }
  }
  // A folder in the index's place is as missing as no file: it must not read as 2^31 entries.
  ASSERT_EQ(mkdir(dir_.File("folder.idx").c_str(), 0700), 0);
  EXPECT_THROW(loader_.Init(dir_.File("skills.mul"), dir_.File("folder.idx")), cException);
}

}  // namespace
