/*
 * Checks how Config::Load turns xml/config.xml into the global settings. pConfigTable ties each
 * key to the int or string it fills, and the fixture walks the same table to save and restore
 * those targets. Load looks for the file relative to the working directory, so each test runs in a
 * scratch folder, writes its own file there and then reads the globals. FONTSET is a list outside
 * the table and is handled separately.
 */
#include "Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/ScratchDir.h"

namespace {

// Every test starts from the built-in defaults and leaves them as it found them.
class ConfigTest : public testing::Test {
 protected:
  // Saves the current values by the address of their target, before a test can load anything. The
  // maps double as the list of defaults that later tests compare with.
  ConfigTest() : cwd_(dir_.Path()) {
    for (const ConfigEntry* e = pConfigTable; e->type != ConfigEntry::End; ++e) {
      if (e->integer) integers_[e->integer] = *e->integer;
      if (e->text) texts_[e->text] = *e->text;
    }
  }
  ~ConfigTest() override {
    for (auto& [target, value] : integers_) *target = value;
    for (auto& [target, value] : texts_) *target = value;
    // FONTSET has no entry in the table, so the loops above do not restore it.
    FONTSET.clear();
  }

  void WriteConfig(const std::string& body) { dir_.Write("xml/config.xml", "<CONFIG>" + body + "</CONFIG>"); }

  // Must stay declared before cwd_, which is initialised from its path. Destruction runs in
  // reverse, so the working directory is left before the folder goes.
  testsupport::ScratchDir dir_;
  testsupport::WorkingDir cwd_;
  std::map<int*, int> integers_;
  std::map<std::string*, std::string> texts_;
};

TEST_F(ConfigTest, TheKeyTableCoversEverySettingOnce) {
  std::map<std::string, int> sections;
  int keys = 0;
  const ConfigEntry* e = pConfigTable;
  for (; e->type != ConfigEntry::End; ++e) {
    if (e->type == ConfigEntry::Section) {
      ++sections[e->key];
      continue;
    }
    ++keys;
    EXPECT_EQ(e->type == ConfigEntry::Integer, e->integer != nullptr) << e->key;
    EXPECT_EQ(e->type == ConfigEntry::Text, e->text != nullptr) << e->key;
  }
  EXPECT_EQ(keys, 47);
  // The maps are keyed by address, so two keys that shared a target would make this sum smaller
  // than 47.
  EXPECT_EQ(integers_.size() + texts_.size(), 47u);  // no two keys share a target
  EXPECT_EQ(texts_.size(), 8u);
  EXPECT_EQ(sections, (std::map<std::string, int>{{"GFX", 1}, {"UO", 1}, {"NET", 1}, {"SOUND", 1}, {"QUARN", 1}}));
  EXPECT_STREQ(e->key, "");
}

TEST_F(ConfigTest, MissingOrBrokenFilesKeepEveryDefault) {
  const char* kFolder = "a folder";
  // The order matters: nullptr means that no file has been written yet, so it has to come first.
  // The second body lacks its closing CONFIG tag, the third has another root, and the last puts a
  // folder in the file's place.
  const char* bodies[] = {nullptr, "<CONFIG><GFX><WIDTH>800</WIDTH></GFX>", "<OTHER><WIDTH>800</WIDTH></OTHER>", kFolder};
  for (const char* body : bodies) {
    if (body == kFolder) {
      std::filesystem::remove(dir_.File("xml/config.xml"));
      std::filesystem::create_directory(dir_.File("xml/config.xml"));
    } else if (body) {
      dir_.Write("xml/config.xml", body);
    }
    EXPECT_FALSE(Config::Load()) << (body ? body : "no file");
    EXPECT_EQ(WIDTH, 640);
    EXPECT_EQ(MAXANGLE, 75);
    EXPECT_EQ(SERVER, "localhost");
    EXPECT_EQ(MULPATH, "");
    EXPECT_TRUE(FONTSET.empty());
  }
}

TEST_F(ConfigTest, ReadsKeysFromTheirSections) {
  // Numbers may be hexadecimal, 0x258 being 600, and text that is no number reads as 0. LOGIN
  // stands in an unknown section and keeps its default, as does MUSIC, which is absent.
  WriteConfig(
      "<GFX><WIDTH>800</WIDTH><HEIGHT>0x258</HEIGHT><FULLSCREEN>abc</FULLSCREEN></GFX>"
      "<UO><MULPATH>/games/uo</MULPATH><CLILOC_LANGUAGE>deu</CLILOC_LANGUAGE></UO>"
      "<NET><SERVER>shard.example</SERVER><PORT>2594</PORT><PORT>1</PORT><IS_RUNUO>0</IS_RUNUO></NET>"
      "<SOUND><SOUND>0</SOUND><MUSICVOLUME>30</MUSICVOLUME></SOUND>"
      "<QUARN><SCRIPTS_PATH>mine</SCRIPTS_PATH></QUARN>"
      "<NET2><LOGIN>ignored</LOGIN></NET2><BPP>32</BPP>");
  ASSERT_TRUE(Config::Load());
  EXPECT_EQ(WIDTH, 800);
  EXPECT_EQ(HEIGHT, 600);
  EXPECT_EQ(FULLSCREEN, 0);
  EXPECT_EQ(MULPATH, "/games/uo/");
  EXPECT_EQ(CLILOC_LANGUAGE, "deu");
  EXPECT_EQ(SERVER, "shard.example");
  EXPECT_EQ(PORT, 2594);  // only the first element of a name counts
  EXPECT_EQ(IS_RUNUO, 0);
  EXPECT_EQ(SOUND, 0);
  EXPECT_EQ(MUSIC, 1);
  EXPECT_EQ(MUSICVOLUME, 30);
  EXPECT_EQ(SCRIPTS_PATH, "mine");
  EXPECT_EQ(LOGIN, "account");
  EXPECT_EQ(BPP, 16);  // GFX exists, so a BPP beside it is not looked at
}

TEST_F(ConfigTest, KeysOfAMissingSectionAreFoundUnderConfig) {
  WriteConfig("<WIDTH>1024</WIDTH><UO><STARTX>7</STARTX></UO>");
  ASSERT_TRUE(Config::Load());
  EXPECT_EQ(WIDTH, 1024);
  EXPECT_EQ(STARTX, 7);
}

TEST_F(ConfigTest, ValuesThatWouldBreakTheProgramAreHeldInRange) {
  struct Case {
    const char* xml;
    int* setting;
    int expected;
  } cases[] = {
      {"<MAXANGLE>5</MAXANGLE>", &MAXANGLE, 10},
      {"<MAXANGLE>120</MAXANGLE>", &MAXANGLE, 90},
      {"<VIEWDISTANCE>0</VIEWDISTANCE>", &VIEWDISTANCE, 3},
      {"<ZBUFFER_SIZE>0</ZBUFFER_SIZE>", &ZBUFFER_SIZE, 16},
      {"<ZBUFFER_SIZE>24</ZBUFFER_SIZE>", &ZBUFFER_SIZE, 24},
      {"<MAXZOOM>-4</MAXZOOM>", &MAXZOOM, 0},
      {"<ANIMATION_SMOOTHNESS>9</ANIMATION_SMOOTHNESS>", &ANIMATION_SMOOTHNESS, 10},
      {"<ANIMATION_SMOOTHNESS>101</ANIMATION_SMOOTHNESS>", &ANIMATION_SMOOTHNESS, 100},
      {"<VIEWDISTANCE>abc</VIEWDISTANCE>", &VIEWDISTANCE, 3},
  };
  for (const Case& c : cases) {
    WriteConfig(std::string("<GFX>") + c.xml + "</GFX>");
    ASSERT_TRUE(Config::Load());
    EXPECT_EQ(*c.setting, c.expected) << c.xml;
  }
}

TEST_F(ConfigTest, MulPathGetsOneSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"<MULPATH>uo</MULPATH>", "uo/"}, {"<MULPATH>uo/</MULPATH>", "uo/"},
      {"<MULPATH>C:\\uo\\</MULPATH>", "C:\\uo\\"}, {"<MULPATH></MULPATH>", ""}};
  for (const auto& [xml, expected] : cases) {
    // Cleared so that a path left by the previous row cannot pass for this row's result.
    MULPATH.clear();
    WriteConfig(std::string("<UO>") + xml + "</UO>");
    ASSERT_TRUE(Config::Load());
    EXPECT_EQ(MULPATH, expected) << xml;
  }
}

TEST_F(ConfigTest, FontListKeepsOnlyCompleteFontsInOrder) {
  // The second font has no HUE and is dropped, so the font with ID 0x3 moves up to index 1.
  // "#FFFF" is read as hexadecimal.
  WriteConfig(
      "<FONTSET>"
      "<FONT ID='1' FILE='a.ttf' NAME='A' SIZE='12' HUE='#FFFF'/>"
      "<FONT ID='2' FILE='b.ttf' NAME='B' SIZE='10'/>"
      "<FONT ID='0x3' FILE='c.ttf' NAME='C' SIZE='14' HUE='0'/>"
      "<OTHER/>"
      "</FONTSET>");
  ASSERT_TRUE(Config::Load());
  ASSERT_EQ(FONTSET.size(), 2u);
  EXPECT_EQ(FONTSET[0].id, 1);
  EXPECT_EQ(FONTSET[0].file, "a.ttf");
  EXPECT_EQ(FONTSET[0].name, "A");
  EXPECT_EQ(FONTSET[0].size, 12);
  EXPECT_EQ(FONTSET[0].hue, 0xFFFF);
  EXPECT_EQ(FONTSET[1].id, 3);
  EXPECT_EQ(FONTSET[1].file, "c.ttf");
}

TEST_F(ConfigTest, TheShippedSampleHoldsTheDefaults) {
  // Moves from the scratch folder to the source tree, where the sample lies. A default changed in
  // the code must be changed in the sample too, or this test fails.
  testsupport::WorkingDir project(QUARN_SOURCE_DIR);
  ASSERT_TRUE(Config::Load());
  for (const ConfigEntry* e = pConfigTable; e->type != ConfigEntry::End; ++e) {
    if (e->integer) {
      EXPECT_EQ(*e->integer, integers_[e->integer]) << e->key;
    } else if (e->text) {
      EXPECT_EQ(*e->text, texts_[e->text]) << e->key;
    }
  }
}

}  // namespace
