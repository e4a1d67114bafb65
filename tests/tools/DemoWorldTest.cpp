// The demo world, written once, read back through every reader of the game's files.

#include "datawriter/DemoWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <set>

#include "Config.h"
#include "datawriter/DemoModels.h"
#include "granny/GrannyFile.h"
#include "granny/LowerCaseCopy.h"
#include "loaders/ArtLoader.h"
#include "loaders/ClilocLoader.h"
#include "loaders/FontLoader.h"
#include "loaders/GroundTextures.h"
#include "loaders/GumpLoader.h"
#include "loaders/HueLoader.h"
#include "loaders/MapInfo.h"
#include "loaders/MultisLoader.h"
#include "loaders/SkillLoader.h"
#include "loaders/SpeechLoader.h"
#include "loaders/StaticModelLoader.h"
#include "loaders/TileDataLoader.h"
#include "loaders/UOMap.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::DemoWorld;

// The world is written to disk once for the whole suite and the tests only read it, so they share
// one folder and none may change a file. The loaders are built anew in each test, except the
// global pMapInfoLoader, which a test that uses it initialises before building a map and releases
// after the last block is read.
class DemoWorldFiles : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setlocale(LC_ALL, "");
    // Allocated before the write, so that the tear-down has a folder to delete even when the write
    // fails.
    folder_ = new testsupport::ScratchDir;
    std::string error;
    ASSERT_TRUE(DemoWorld::Write(folder_->Path(), error)) << error;
  }
  static void TearDownTestSuite() {
    delete folder_;
    // Back to null, so that a repeated run of the suite starts from the same state as the first.
    folder_ = nullptr;
  }
  // Usable only between the suite's set-up and tear-down, since it dereferences folder_.
  static std::string File(const std::string& name) { return folder_->File(name); }

  static testsupport::ScratchDir* folder_;
};

testsupport::ScratchDir* DemoWorldFiles::folder_ = nullptr;

// Collects the tile numbers that the map and the house really use and then asks each reader for
// exactly those, so a static added to the world without tile data, model or art fails here without
// a list to maintain.
TEST_F(DemoWorldFiles, TheMapHasHillsAShoreAndTheSeaAndEveryStaticHasTileData) {
  cMapInfoLoader maps;
  maps.Init(File("xml/Maps.xml"));
  const MapInfoEntry* demo = maps.GetMapInfo(0);
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->width, DemoWorld::kWidthBlocks);

  pMapInfoLoader.Init(File("xml/Maps.xml"));
  UOMapLoader map(File("map0.mul"), File("statics0.mul"), File("staidx0.mul"), 0);
  cTileDataLoader tiles;
  tiles.Init(File("tiledata.mul"));
  // The height limits start at the opposite ends of a signed byte's range, so the first cell read
  // replaces both.
  int water = 0, sand = 0, lowest = 127, highest = -128;
  std::set<uint16_t> staticTiles;
  size_t statics = 0;
  for (int bx = 0; bx < DemoWorld::kWidthBlocks; ++bx) {
    for (int by = 0; by < DemoWorld::kHeightBlocks; ++by) {
      MapBlockCells cells;
      // A block is 8 x 8 cells, so a complete read reports 64; fewer would leave cells unfilled
      // for the loops below.
      ASSERT_EQ(map.LoadMapBlock(bx, by, cells), 64);
      for (const MapCell& cell : cells) {
        // The comparison adds 1 or 0. Both ends of the range count, so 0xA8 and 0xAB are water and
        // 0xAC is not.
        water += cell.tile >= 0xA8 && cell.tile <= 0xAB;
        sand += cell.tile >= 0x16 && cell.tile <= 0x19;
        lowest = std::min<int>(lowest, cell.z);
        highest = std::max<int>(highest, cell.z);
      }
      for (const StaticRecord& record : map.LoadStatics(bx, by)) {
        staticTiles.insert(record.tile);
        ++statics;
      }
    }
  }
  pMapInfoLoader.DeInit();
  // Lower limits rather than exact counts, so that the landscape can be reshaped without touching
  // the test as long as it keeps its sea, shore and hills.
  EXPECT_GT(water, 1000);
  EXPECT_GT(sand, 100);
  EXPECT_LT(lowest, 0);
  EXPECT_GT(highest, 30);
  EXPECT_GT(statics, 500u);

  cMultisLoader multis(File("multi.mul"), File("multi.idx"));
  const std::vector<MultiPart>& house = multis.GetMulti(DemoWorld::kHouseMulti);
  EXPECT_GT(house.size(), 40u);
  // The house's parts join the map's statics, so the checks below cover both.
  for (const MultiPart& part : house) staticTiles.insert(part.tile);
  cStaticModelLoader models;
  models.Init(File("data/models.qxm"));
  for (uint16_t tile : staticTiles) {
    TileDataStaticEntry entry;
    // Stops at the first tile without a record, because the name checked next would then mean
    // nothing.
    ASSERT_TRUE(tiles.LoadStaticTileData(tile, &entry)) << tile;
    EXPECT_FALSE(entry.name.empty()) << tile;
    EXPECT_NE(models.GetModel(tile), nullptr) << tile;
  }
  EXPECT_TRUE(staticTiles.count(DemoWorld::kLampPost));

  // Every land and static tile has its art, and the land tiles their ground textures.
  cArtLoader art;
  art.Init(File("art.mul"), File("artidx.mul"));
  cGroundTextureLoader textures;
  textures.Init(File("texmaps.mul"), File("texidx.mul"));
  PixelImage image;
  // Samples rather than a full list: 0x16 is the first sand tile counted above, 0xA8 and 0xAB are
  // the two ends of the water range.
  for (uint16_t tile : {0x03, 0x06, 0x16, 0x71, 0xA8, 0xAB}) {
    EXPECT_TRUE(art.DecodeGroundArt(tile, image)) << tile;
    EXPECT_TRUE(textures.DecodeTexture(tile, image)) << tile;
  }
  // Art numbers run on from the land tiles, with statics from 0x4000: the static 0x0CCA has its
  // picture at 0x4CCA.
  for (uint16_t tile : staticTiles) EXPECT_TRUE(art.DecodeStaticArt(0x4000 + tile, false, false, image)) << tile;
  cGumpLoader gumps;
  gumps.Init(File("gumpart.mul"), File("gumpidx.mul"));
  for (int gump : {12, 13, 0x3C}) EXPECT_TRUE(gumps.DecodeGump(gump, image)) << gump;
}

// What a server knows of the ground is what the files hold: the land's heights, and steps barred
// exactly where the written map has a wall, a tree or the lamp post, and nowhere else (the
// building's door, its inside beneath the roof and the start position are free).
TEST_F(DemoWorldFiles, TheGroundAServerKnowsIsTheWrittenMap) {
  pMapInfoLoader.Init(File("xml/Maps.xml"));
  UOMapLoader map(File("map0.mul"), File("statics0.mul"), File("staidx0.mul"), 0);
  // Positions, not records: two barring statics on one cell, such as both walls at a corner, count
  // once, which makes the size comparable with the number of barred cells.
  std::set<std::pair<int, int>> barring;
  int heightsDiffering = 0;
  for (int bx = 0; bx < DemoWorld::kWidthBlocks; ++bx) {
    for (int by = 0; by < DemoWorld::kHeightBlocks; ++by) {
      MapBlockCells cells;
      ASSERT_EQ(map.LoadMapBlock(bx, by, cells), 64);
      // Cells lie row by row in a block, so cell 10 of block (2, 0) is x = 2 * 8 + 2 = 18, y = 1.
      // Differences are summed to give one failure in place of one for every wrong cell.
      for (int i = 0; i < 64; ++i) heightsDiffering += DemoWorld::GroundZ(bx * 8 + i % 8, by * 8 + i / 8) != cells[i].z;
      for (const StaticRecord& record : map.LoadStatics(bx, by)) {
        const bool bars = record.tile == DemoWorld::kWallWest || record.tile == DemoWorld::kWallNorth ||
                          record.tile == DemoWorld::kTrunk || record.tile == DemoWorld::kLampPost;
        // A record's position is relative to its block and becomes a world position here.
        if (bars) barring.insert({bx * 8 + record.x, by * 8 + record.y});
      }
    }
  }
  pMapInfoLoader.DeInit();
  EXPECT_EQ(heightsDiffering, 0);
  EXPECT_EQ(DemoWorld::GroundZ(DemoWorld::kStartX, DemoWorld::kStartY), DemoWorld::kGroundZ);
  size_t barred = 0;
  for (int y = 0; y < DemoWorld::kHeightBlocks * 8; ++y) {
    for (int x = 0; x < DemoWorld::kWidthBlocks * 8; ++x) barred += DemoWorld::IsImpassable(x, y);
  }
  // Equal counts together with the loop below prove that both sets are the same: every barring
  // cell is impassable, and no cell is left over that is impassable without a static.
  EXPECT_EQ(barred, barring.size());
  for (const auto& [x, y] : barring) EXPECT_TRUE(DemoWorld::IsImpassable(x, y)) << x << "," << y;
  EXPECT_FALSE(DemoWorld::IsImpassable(DemoWorld::kBuildingX0 + 3, DemoWorld::kBuildingY1));  // the door
  // One step north of the door, inside the building.
  EXPECT_FALSE(DemoWorld::IsImpassable(DemoWorld::kBuildingX0 + 3, DemoWorld::kBuildingY1 - 1));
  EXPECT_FALSE(DemoWorld::IsImpassable(DemoWorld::kStartX, DemoWorld::kStartY));
  // Beyond the map's edge counts as barred. The loop above stays within the map, so these two, one
  // column too far west and one row too far south, are not in its count.
  EXPECT_TRUE(DemoWorld::IsImpassable(-1, 0));
  EXPECT_TRUE(DemoWorld::IsImpassable(0, DemoWorld::kHeightBlocks * 8));
}

// Models for the statics and for the items a server may place, each with a raster; the
// building's parts lit as tiles; the lamp's steady light, the brazier's flickering one and its
// fire; and images that decode.
TEST_F(DemoWorldFiles, TheModelFileHasAModelForEveryTileWithItsLightsAndEffects) {
  cStaticModelLoader models;
  models.Init(File("data/models.qxm"));
  for (uint16_t tile : {DemoWorld::kTrunk, DemoWorld::kLeaves, DemoWorld::kWallWest, DemoWorld::kWallNorth,
                        DemoWorld::kFloor, DemoWorld::kRoof, DemoWorld::kSign, DemoWorld::kLampPost,
                        DemoWorld::kBrazier, DemoWorld::kChest, DemoWorld::kBarrel}) {
    const cStaticModel* model = models.GetModel(tile);
    ASSERT_NE(model, nullptr) << tile;
    EXPECT_FALSE(model->Raster().IsEmpty()) << tile;
    EXPECT_FALSE(model->Faces().empty()) << tile;
    // Only the building's parts carry bit 0 of the flags; the other models must have it clear,
    // which the comparison with 0 checks.
    const bool tileLit = tile == DemoWorld::kWallWest || tile == DemoWorld::kWallNorth || tile == DemoWorld::kFloor ||
                         tile == DemoWorld::kRoof;
    EXPECT_EQ(model->Flags() & 1, tileLit ? 1u : 0u) << tile;
    // Compares presence on both sides, so a light on a model that should have none fails just like
    // a missing one.
    EXPECT_EQ(model->Light() != nullptr, tile == DemoWorld::kLampPost || tile == DemoWorld::kBrazier) << tile;
    EXPECT_EQ(model->Effect() != nullptr, tile == DemoWorld::kBrazier) << tile;
  }
  EXPECT_FALSE(models.GetModel(DemoWorld::kLampPost)->Light()->flickering);
  EXPECT_TRUE(models.GetModel(DemoWorld::kBrazier)->Light()->flickering);
  EXPECT_EQ(models.GetModel(DemoWorld::kBrazier)->Effect()->name, "fire");
  // The sign's last face takes its texture from the number 0x4000 + tile, the same number its
  // static art has.
  EXPECT_EQ(models.GetModel(DemoWorld::kSign)->Faces().back().texture, 0x4000u + DemoWorld::kSign);

  const cStaticTextureLoader& textures = models.Textures();
  // Places count from 0, so 0 is a valid find.
  EXPECT_GE(textures.EntryOfId(DemoWorld::kMeadow), 0);
  BinaryFile file;
  // Decoding an entry needs the model file open, so it is opened here apart from the loader.
  ASSERT_TRUE(file.Open(File("data/models.qxm")));
  for (size_t i = 0; i < textures.EntryCount(); ++i) {
    std::string error;
    SurfacePtr image = textures.Entry(i).Decode(file, error);
    ASSERT_NE(image, nullptr) << i << ": " << error;
    EXPECT_EQ(image->w, 64) << i;
  }
}

// One sample or two from each of the smaller files, chosen at the ends where a wrong count or
// offset shows first.
TEST_F(DemoWorldFiles, HuesFontsMessagesSkillsAndSpeechAreThere) {
  cHueLoader hues;
  hues.Init(File("hues.mul"));
  // Hues count from 1 in blocks of eight, so 3000 is the last one of block 374 and is found only
  // if the file has all 375 blocks.
  ASSERT_NE(hues.GetHue(3000), nullptr);
  EXPECT_NE(hues.GetHue(1)->colors[31], 0u);

  cFontLoader fonts;
  fonts.Init(File("fonts.mul"));
  ASSERT_NE(fonts.GetFont(0), nullptr);
  const GlyphEntry* a = fonts.GetFont(0)->Glyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->width, 3);
  // Counts the mask's set pixels, since a glyph of the right size could still be blank.
  size_t drawn = 0;
  for (uint8_t m : a->mask) drawn += m > 0;
  EXPECT_GT(drawn, 10u);
  EXPECT_NE(fonts.GetFont(4), nullptr);

  cClilocLoader messages;
  CLILOC_LANGUAGE = "enu";
  messages.Init(folder_->Path() + "/");
  // An argument that starts with # names another message, whose text goes into the sentence in its
  // place.
  EXPECT_EQ(messages.GetMessageWithArguments(1000001, {"#1000002"}), "You see a tree.");
  // Letters outside ASCII must come back with the same bytes as in this source.
  EXPECT_EQ(messages.GetMessage(1000005), "Straße, café, naïve");

  cSkillLoader skills;
  skills.Init(File("skills.mul"), File("Skills.idx"));
  ASSERT_NE(skills.GetSkill(1), nullptr);
  EXPECT_EQ(skills.GetSkill(1)->name, "Alchemy");
  EXPECT_EQ(skills.GetSkill(2)->button, 1);
  EXPECT_NE(skills.GetSkill(55), nullptr);

  cSpeechLoader speech;
  // What the loader prints to standard output is caught and dropped.
  testing::internal::CaptureStdout();
  speech.Init(folder_->Path() + "/");
  testing::internal::GetCapturedStdout();
  ASSERT_FALSE(speech.Entries().empty());
  EXPECT_EQ(speech.Entries()[1].text, "*bank*");
}

// Each model file, Granny or SMD, loads without a line; models with a mesh name a texture that
// is there under its lower-cased name, and animations have a track for every bone.
TEST_F(DemoWorldFiles, TheCharacterModelsLoadWithoutALine) {
  std::set<std::string> textures;
  int models = 0, animations = 0, smd = 0;
  for (const auto& entry : std::filesystem::directory_iterator(File(datawriter::DemoModels::kFolder))) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename());
    cGrannyFile file;
    // Captured file by file and fetched before the first ASSERT, so that leaving the test early
    // cannot leave the capture running.
    testing::internal::CaptureStderr();
    file.Load(entry.path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(file.IsLoaded());
    smd += entry.path().extension() == ".smd";
    const cGrannyItemList& items = file.GetItems();
    EXPECT_FALSE(items.bones.empty());
    // Told apart by content, not by extension or name: a file without polygons in its first mesh
    // is an animation.
    if (items.meshes.empty() || items.meshes[0].polygons.empty()) {
      ++animations;
      EXPECT_EQ(items.tracks.size(), items.bones.size());
      EXPECT_GT(file.GetMinTrackLength(), 0.0f);
    } else {
      ++models;
      // Model files may spell the name with capitals while the texture on disk is lower case,
      // which matters on a file system that tells them apart.
      std::string texture = LowerCaseCopy(file.GetTextureName());
      EXPECT_TRUE(std::filesystem::exists(File(datawriter::DemoModels::kTextureFolder + texture))) << texture;
      textures.insert(texture);
    }
  }
  EXPECT_EQ(models, 14);
  EXPECT_EQ(animations, 5);
  // Counted across both kinds, so these two are among the 14 + 5 = 19 files and not in addition to
  // them.
  EXPECT_EQ(smd, 2);
  // The set must match exactly: the 14 models share five textures.
  EXPECT_EQ(textures, (std::set<std::string>{"hide.png", "scales.png", "shirt.png", "skin.png", "sword.png"}));
}

}  // namespace
