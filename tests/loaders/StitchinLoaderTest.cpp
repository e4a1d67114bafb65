/*
 * Feeds stitchin definitions to cStitchinLoader and checks the entry stored under each id. The
 * fixture's Read hands the loader a string as a stream; the last test writes real files and calls
 * Init. Lines gather into a pending definition, "# enddef" stores it under the latest id, and
 * GetEntry then returns it or null.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Exceptions.h"
#include "loaders/StitchinLoader.h"
#include "support/ScratchDir.h"

namespace {

using Flags = std::array<int32_t, 13>;

// The flags of the part indices given.
Flags Covered(std::initializer_list<int> parts) {
  // The braces zero all 13 flags, so a part not listed is expected to be 0. Indices must lie in 0
  // to 12, since operator[] does not check them.
  Flags flags{};
  for (int part : parts) flags[size_t(part)] = 1;
  return flags;
}

class Stitchin : public testing::Test {
 protected:
  void Read(const std::string& text) {
    std::istringstream stream(text);
    loader_.Read(stream);
  }
  cStitchinLoader loader_;
};

// A covers line replaces the flags of the one before it: the first case names HEAD, whose flag is
// 4, yet ends with just 0, from EARS. The flags also depend on the id: the same words give 7 and 8
// for 447 but add 9 for 448, and PELVIS gives nothing for 971 but 12 for 972.
TEST_F(Stitchin, CoversPartsByTheLastCoversLineOfADefinition) {
  struct Case {
    const char* text;
    int32_t id;
    Flags covered;
  } cases[] = {
      {"# 400\ncovers HEAD NECK\ncovers EARS\n# enddef\n", 400, Covered({0})},
      {"# 447\ncovers UPPER_ARMS_TOP TORSO\n# enddef\n", 447, Covered({7, 8})},
      {"# 448\ncovers UPPER_ARMS_TOP TORSO\n# enddef\n", 448, Covered({7, 8, 9})},
      {"# 687\ncovers UPPER_ARMS_BOTTOM\n# enddef\n", 687, Covered({})},
      {"# 971\ncovers PELVIS\n# enddef\n", 971, Covered({})},
      {"# 972\ncovers PELVIS\n# enddef\n", 972, Covered({12})},
      {"# 430\ncovers LOWER_LEGS_TOP FEET\n# enddef\n", 430, Covered({2})},
      {"# 431\ncovers LOWER_LEGS_BOTTOM FACE HANDS\n# enddef\n", 431, Covered({1, 3, 5})},
      // Words are compared exactly; two blanks make an empty word between them.
      {"# 5\ncovers head NECK  HEAD LOWER_ARMS_TOP UPPER_LEGS_BOTTOM\n# enddef\n", 5, Covered({4, 6, 10, 11})},
      // Carriage returns end a line as line feeds do.
      {"# 6\r\ncovers FEET\r\n# enddef\r\n", 6, Covered({2})},
  };
  for (const Case& c : cases) {
    // Emptied first, so that the entry found below comes from this case's text alone.
    loader_.DeInit();
    Read(c.text);
    const StitchinEntry* entry = loader_.GetEntry(c.id);
    ASSERT_NE(entry, nullptr) << c.text;
    EXPECT_EQ(entry->modelId, c.id);
    EXPECT_EQ(entry->covered, c.covered) << c.text;
  }
}

// Remove lines add up, while the first replacement of a model stands: 512 keeps 513 and the later
// 600 is dropped. The word between the two numbers is free, as "by" works like "with".
TEST_F(Stitchin, RemovesAndReplacesWithTheFirstReplacementOfAModel) {
  Read("# 12\nremove 10 11\nreplace 512 with 513\nremove 12\nreplace 512 with 600\nreplace 7 by 8\n# enddef\n");
  const StitchinEntry* entry = loader_.GetEntry(12);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->remove, (std::vector<int32_t>{10, 11, 12}));
  EXPECT_EQ(entry->replace, (std::map<int32_t, int32_t>{{7, 8}, {512, 513}}));
}

// What a definition gathers starts over after its "# enddef", but not at its "#" line.
TEST_F(Stitchin, LinesBeforeTheIdCountAndADefinitionWithoutOneIsZero) {
  // The id goes back to 0 as well once a definition is stored, which is why remove 4 lands under 0
  // and not under 20.
  Read("covers FEET\nremove 3\n# 20\n# enddef\nremove 4\n# enddef\n# 30\nremove 5\n# 31\n# enddef\n");
  ASSERT_NE(loader_.GetEntry(20), nullptr);
  EXPECT_EQ(loader_.GetEntry(20)->covered, Covered({2}));
  EXPECT_EQ(loader_.GetEntry(20)->remove, std::vector<int32_t>{3});
  ASSERT_NE(loader_.GetEntry(0), nullptr);
  EXPECT_EQ(loader_.GetEntry(0)->remove, std::vector<int32_t>{4});
  EXPECT_EQ(loader_.GetEntry(30), nullptr);  // renamed by the second "#" line before its end
  ASSERT_NE(loader_.GetEntry(31), nullptr);
  EXPECT_EQ(loader_.GetEntry(31)->remove, std::vector<int32_t>{5});
}

TEST_F(Stitchin, ALaterDefinitionOfAnIdReplacesTheEarlier) {
  Read("# 9\ncovers FEET\nremove 1\n# enddef\n# 9\ncovers HEAD\n# enddef\n");
  const StitchinEntry* entry = loader_.GetEntry(9);
  ASSERT_NE(entry, nullptr);
  // The new entry is not merged with the old one: FEET and remove 1 are both gone.
  EXPECT_EQ(entry->covered, Covered({4}));
  EXPECT_TRUE(entry->remove.empty());
}

// Lines the format does not foresee neither stop the reading nor break what follows.
TEST_F(Stitchin, OddLinesAreIgnoredAndLongLinesReadWhole) {
  // An id too large for 32 bits is held at INT32_MAX, and here it takes the place of the 3 given
  // before it. The two replace lines lack numbers and store nothing.
  Read("#\n# 3\nreplace 1 with\nreplace\n covers FEET\n\ncovers" + std::string(260, ' ') + "HANDS\n" +
       "unknown words\n# 99999999999\n# enddef\n# 4\n# enddef\n");
  const StitchinEntry* big = loader_.GetEntry(INT32_MAX);
  ASSERT_NE(big, nullptr);
  EXPECT_TRUE(big->replace.empty());
  EXPECT_EQ(big->covered, Covered({3}));  // the word beyond the 255th character is the covers line's
  EXPECT_NE(loader_.GetEntry(4), nullptr);
}

TEST(StitchinFile, InitReadsAFileAfterDroppingTheLastAndAMissingFileThrows) {
  testsupport::ScratchDir dir;
  cStitchinLoader loader;
  dir.Write("a.def", "# 1\ncovers FEET\n# enddef\n");
  dir.Write("b.def", "# 2\ncovers FEET\n# enddef\n");
  loader.Init(dir.File("a.def"));
  loader.Init(dir.File("b.def"));
  EXPECT_EQ(loader.GetEntry(1), nullptr);
  EXPECT_NE(loader.GetEntry(2), nullptr);
  try {
    // Init drops the entries of b.def before it fails, so id 2 is gone afterwards.
    loader.Init(dir.File("stitchin.def"));
    ADD_FAILURE() << "no exception";
  } catch (const cException& e) {
    EXPECT_EQ(e.GetMessage(), "Could not load stitchin.def: " + dir.File("stitchin.def"));
  }
  EXPECT_EQ(loader.GetEntry(2), nullptr);
}

}  // namespace
