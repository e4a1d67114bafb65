/*
 * Tests how Maps.xml becomes map entries looked up by id. Most tests go through the fixture, whose
 * Load writes the XML into a scratch folder and calls Init on the same loader, so several Loads in
 * one test show what a second Init does. The broken files are handled without Load, and the last
 * test reads the real file from the source tree.
 */
#include "loaders/MapInfo.h"

#include <gtest/gtest.h>

#include "Exceptions.h"
#include "support/ScratchDir.h"

namespace {

class MapInfo : public testing::Test {
 protected:
  void Load(const std::string& xml) {
    dir_.Write("xml/Maps.xml", xml);
    loader_.Init(dir_.File("xml/Maps.xml"));
  }

  testsupport::ScratchDir dir_;
  cMapInfoLoader loader_;
};

TEST_F(MapInfo, ReadsEveryFieldWithItsDefaults) {
  Load("<MAPS>"
       "<MAP><ID>0</ID><WIDTH>768</WIDTH><HEIGHT>512</HEIGHT><NAME>Felucca</NAME><SKYBOX>sky/fel</SKYBOX>"
       "<BASE_ID>0x1</BASE_ID><FOG_COLOR red=\"#10\" green=\"0x20\" blue=\"48\"/></MAP>"
       "<MAP><ID>5</ID><FOG_COLOR red=\"0x40\"/></MAP>"
       "</MAPS>");
  const MapInfoEntry* felucca = loader_.GetMapInfo(0);
  ASSERT_NE(felucca, nullptr);
  EXPECT_EQ(felucca->width, 768);
  EXPECT_EQ(felucca->height, 512);
  EXPECT_EQ(felucca->name, "Felucca");
  EXPECT_EQ(felucca->skybox, "sky/fel");
  EXPECT_EQ(felucca->baseId, 1);
  // Numbers may be written as hex with # or 0x, or as decimal: "#10" is 16, "0x20" is 32 and "48"
  // stays 48.
  EXPECT_EQ(felucca->fogRed, 16);
  EXPECT_EQ(felucca->fogGreen, 32);
  EXPECT_EQ(felucca->fogBlue, 48);

  const MapInfoEntry* bare = loader_.GetMapInfo(5);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->width, 0);
  EXPECT_EQ(bare->name, "");
  EXPECT_EQ(bare->baseId, -1);
  EXPECT_EQ(bare->fogRed, 64);
  // A missing colour attribute means 255 on its own, even if another one is given.
  EXPECT_EQ(bare->fogGreen, 255);
  EXPECT_EQ(bare->fogBlue, 255);
  EXPECT_EQ(loader_.GetMapInfo(1), nullptr);
}

// Positions count from 0 over all MAP nodes: the third map has no ID and becomes 2, the fourth has
// ID 0 and becomes 3. The second map 7 is ignored.
TEST_F(MapInfo, MissingOrZeroIdTakesThePositionAndTheFirstOfAnIdStays) {
  Load("<MAPS><MAP><ID>7</ID><NAME>a</NAME></MAP><MAP><ID>1</ID></MAP><MAP><NAME>third</NAME></MAP>"
       "<MAP><ID>0</ID><NAME>fourth</NAME></MAP><MAP><ID>7</ID><NAME>again</NAME></MAP></MAPS>");
  ASSERT_NE(loader_.GetMapInfo(2), nullptr);
  EXPECT_EQ(loader_.GetMapInfo(2)->name, "third");
  ASSERT_NE(loader_.GetMapInfo(3), nullptr);
  EXPECT_EQ(loader_.GetMapInfo(3)->name, "fourth");
  EXPECT_EQ(loader_.GetMapInfo(7)->name, "a");
  // ID 0 counts as missing, so just the first node can become map 0, and here that one is 7.
  EXPECT_EQ(loader_.GetMapInfo(0), nullptr);
}

TEST_F(MapInfo, SecondInitReplacesTheFirst) {
  Load("<MAPS><MAP><ID>3</ID></MAP></MAPS>");
  Load("<MAPS><MAP><ID>4</ID></MAP></MAPS>");
  EXPECT_EQ(loader_.GetMapInfo(3), nullptr);
  EXPECT_NE(loader_.GetMapInfo(4), nullptr);
  loader_.DeInit();
  EXPECT_EQ(loader_.GetMapInfo(4), nullptr);
}

TEST_F(MapInfo, BrokenFilesThrowTheirMessages) {
  struct Case {
    const char* xml;  // null: no file at all
    const char* message;
  } cases[] = {
      {nullptr, "Couldn't find maps.xml"},
      {"<MAPS><MAP></MAPS>", "Couldn't find maps.xml"},
      {"<WORLDS><MAP/></WORLDS>", "Couldn't find maps node."},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so that the null case does not find the file of another one.
    testsupport::ScratchDir dir;
    if (c.xml) dir.Write("Maps.xml", c.xml);
    try {
      loader_.Init(dir.File("Maps.xml"));
      ADD_FAILURE() << "no exception for " << (c.xml ? c.xml : "no file");
    } catch (const cException& e) {
      EXPECT_EQ(e.GetMessage(), c.message);
    }
  }
}

TEST(MapInfoFile, TheShippedMapsDescribeTheGamesFacets) {
  cMapInfoLoader loader;
  // QUARN_SOURCE_DIR must be a string literal from the build. An edit of the shipped file that
  // changes these values fails this test.
  loader.Init(std::string(QUARN_SOURCE_DIR) + "/xml/Maps.xml");
  ASSERT_NE(loader.GetMapInfo(0), nullptr);
  EXPECT_EQ(loader.GetMapInfo(0)->width, 768);
  EXPECT_EQ(loader.GetMapInfo(0)->height, 512);
  ASSERT_NE(loader.GetMapInfo(1), nullptr);
  EXPECT_EQ(loader.GetMapInfo(1)->baseId, 0);
  ASSERT_NE(loader.GetMapInfo(2), nullptr);
  EXPECT_EQ(loader.GetMapInfo(2)->fogRed, 0xB4);
}

}  // namespace
