/*
 * Builds a whole demo data set in memory and then saves it to a folder. Small helpers each encode
 * one part as bytes, Build gathers them in a FileSet under their file names, and Write makes that
 * set first and only then touches the disk. The walking queries do not read the files: they make
 * map 0 again through the same MakeMap that Build uses. Both see the same world because the
 * terrain is a pure function of the cell and the dice start from a fixed state.
 */
#include "datawriter/DemoWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "datawriter/ArtWriter.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/ClilocWriter.h"
#include "datawriter/DemoModels.h"
#include "datawriter/DemoStaticModels.h"
#include "datawriter/DemoFont.h"
#include "datawriter/DemoGumps.h"
#include "datawriter/DemoHues.h"
#include "datawriter/DemoItems.h"
#include "datawriter/FontWriter.h"
#include "datawriter/GumpWriter.h"
#include "datawriter/MapWriter.h"
#include "datawriter/MapsXmlWriter.h"
#include "datawriter/DemoParticles.h"
#include "datawriter/ParticlesXmlWriter.h"
#include "datawriter/MultiWriter.h"
#include "datawriter/MusicWriter.h"
#include "datawriter/SkillWriter.h"
#include "datawriter/SoundWriter.h"
#include "datawriter/SpeechWriter.h"
#include "datawriter/TexmapWriter.h"
#include "datawriter/TileDataWriter.h"

namespace datawriter {

namespace {

using W = DemoWorld;
constexpr uint16_t kGrass = W::kGrass, kSand = W::kSand, kWater = W::kWater, kDirt = W::kDirt;
constexpr uint16_t kTrunk = W::kTrunk, kLeaves = W::kLeaves, kWallWest = W::kWallWest, kWallNorth = W::kWallNorth,
                   kFloor = W::kFloor, kRoof = W::kRoof, kSign = W::kSign, kLampPost = W::kLampPost;
constexpr int kBuildingX0 = W::kBuildingX0, kBuildingY0 = W::kBuildingY0, kBuildingX1 = W::kBuildingX1,
              kBuildingY1 = W::kBuildingY1, kGroundZ = W::kGroundZ;
// Tile flags as the game's tile data holds them.
constexpr uint32_t kWall = 0x10, kImpassable = 0x40, kSurface = 0x200, kFoliage = 0x20000, kContainer = 0x200000,
                   kWearable = 0x400000, kLightSource = 0x800000, kRoofFlag = 0x10000000;

// Clamps before narrowing, because the cast alone would wrap: 260 would turn into 4, a dark
// channel instead of a full one.
uint16_t Rgb(int r, int g, int b) {
  return Color32To16(uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)), uint8_t(std::clamp(b, 0, 255)),
                     255);
}

// A small deterministic generator, so the world is the same on every run.
struct Dice {
  uint32_t state = 12345;
  // Gives 0 to sides - 1; sides must be positive. The unsigned arithmetic may wrap, which is well
  // defined, so the sequence is the same on each platform.
  int Roll(int sides) {
    state = state * 1103515245u + 12345u;
    // Takes the upper half of the state because the low bits of such a generator repeat after very
    // few steps.
    return int((state >> 16) % uint32_t(sides));
  }
};

// The building with 6 cells around it and 10 to the south: x 84 to 103 and y 98 to 121. The lamp
// at (88, 113) and the start at (93, 115) must stay inside, since this is the area kept flat and
// free of trees.
bool InYard(int x, int y) { return x >= kBuildingX0 - 6 && x <= kBuildingX1 + 6 && y >= kBuildingY0 - 6 && y <= kBuildingY1 + 10; }

// Rolling hills that fall into the sea towards the east.
double Elevation(int x, int y) {
  // One height for the whole yard, so that the building's statics, all placed from kGroundZ, stand
  // on level ground.
  if (InYard(x, y)) return kGroundZ;
  // The waves stay between -6 and 46. From x = 170 on each cell takes away another 0.8, so at x =
  // 228 the loss is 46.4 and no hill reaches above the sea any more.
  return 20 + 18 * sin(x * 0.07) * cos(y * 0.05) + 8 * sin((x + 2 * y) * 0.09) - std::max(0, x - 170) * 0.8;
}

void MakeTerrain(MapWriter& map) {
  for (int y = 0; y < map.HeightCells(); ++y) {
    for (int x = 0; x < map.WidthCells(); ++x) {
      double e = Elevation(x, y);
      // A step along x adds 7 and a step along y adds 3, both 3 modulo 4, so two cells side by
      // side never share a variant.
      uint16_t variant = uint16_t((x * 7 + y * 3) % 4);
      if (e < 0) {
        // The sea is level at -5 whatever the depth of e, which keeps it below the shore, whose
        // cells round to 0 or more.
        map.SetCell(x, y, kWater + variant, -5);
      } else {
        // Sand for 0 up to 3, dirt above 34, grass between. The yard at 12 is therefore grass, and
        // only InYard keeps trees out of it.
        uint16_t kind = e < 3 ? kSand : e > 34 ? kDirt : kGrass;
        map.SetCell(x, y, kind + variant, int8_t(std::lround(e)));
      }
    }
  }
}

// The test for the west and east sides comes first, so the four corners get kWallWest and no cell
// holds two walls. The roof covers the walls as well as the inside.
void AddBuilding(MapWriter& map) {
  for (int y = kBuildingY0; y <= kBuildingY1; ++y) {
    for (int x = kBuildingX0; x <= kBuildingX1; ++x) {
      // The gap is at (93, 111), straight north of the start position. It falls through to the
      // last branch and gets a floor instead of a wall.
      bool door = x == kBuildingX0 + 3 && y == kBuildingY1;
      if (x == kBuildingX0 || x == kBuildingX1) map.AddStatic(x, y, kGroundZ, kWallWest);
      else if ((y == kBuildingY0 || y == kBuildingY1) && !door) map.AddStatic(x, y, kGroundZ, kWallNorth);
      else map.AddStatic(x, y, kGroundZ, kFloor);
      // The roof starts at 12 + 20 = 32, above the 28 that a walker on this ground reaches, so the
      // inside stays walkable.
      map.AddStatic(x, y, kGroundZ + 20, kRoof);
    }
  }
  // This wall stands outside the flat yard and follows the land cell by cell, so the terrain must
  // already be set.
  for (int x = W::kWallX0; x <= W::kWallX1; ++x) map.AddStatic(x, W::kWallY, map.Z(x, W::kWallY), kWallNorth);
  map.AddStatic(W::kLampX, W::kLampY, kGroundZ, kLampPost);
}

// Reads tiles and heights back from the map, so it has to run after MakeTerrain. A margin of two
// cells along the map's edges stays without trees.
void AddTrees(MapWriter& map) {
  Dice dice;
  for (int y = 2; y < map.HeightCells() - 2; ++y) {
    for (int x = 2; x < map.WidthCells() - 2; ++x) {
      uint16_t tile = map.Tile(x, y);
      // The roll comes last, so only grass cells that may hold a tree use up a number, and about
      // one in 60 of them gets one. Moving the roll or changing a condition before it shifts the
      // sequence and with it the trees that follow. Row kWallY is skipped over its full width, not
      // just along the wall.
      if (tile < kGrass || tile > kGrass + 3 || InYard(x, y) || y == W::kWallY || dice.Roll(60) != 0) continue;
      map.AddStatic(x, y, map.Z(x, y), kTrunk);
      // This second roll draws from the same dice, so it too decides where later trees stand. The
      // leaves have no impassable flag; it is the trunk that bars the cell.
      map.AddStatic(x, y, map.Z(x, y), kLeaves, uint16_t(dice.Roll(3)));
    }
  }
}

// Positions are offsets from the house's centre, -3 to 3 both ways. As in AddBuilding, the west
// and east sides win the corners. The result has 98 parts: 48 walls and floors, 49 roofs and the
// sign.
std::vector<MultiPartRecord> House() {
  std::vector<MultiPartRecord> parts;
  for (int16_t y = -3; y <= 3; ++y) {
    for (int16_t x = -3; x <= 3; ++x) {
      bool edge = x == -3 || x == 3 || y == -3 || y == 3;
      uint16_t tile = !edge ? kFloor : (x == -3 || x == 3) ? kWallWest : kWallNorth;
      // The doorway at (0, 3) gets neither wall nor floor, only the roof above it.
      if (!(x == 0 && y == 3)) parts.push_back({tile, x, y, 0, 1});
      parts.push_back({kRoof, x, y, 20, 1});
    }
  }
  parts.push_back({kSign, 1, 4, 5, 0});  // a part the game does not show
  return parts;
}

// Fields not set here keep the defaults of the entry; TileData fills in layer and animation for
// the mount afterwards.
TileDataStaticEntry Tile(const char* name, uint32_t flags, uint8_t height) {
  TileDataStaticEntry entry;
  entry.name = name;
  entry.flags = flags;
  entry.height = height;
  entry.weight = 255;
  return entry;
}

// The statics of the map and the items that the server places, with their tile data.
struct DemoTile {
  uint16_t tile;
  const char* name;
  uint32_t flags;
  uint8_t height;
};
// This table feeds both the tile data and IsImpassableTile, so a changed flag alters what the
// files say and where the walking queries let a walker pass.
constexpr DemoTile kDemoTiles[] = {
    {kTrunk, "tree", kImpassable, 20},
    {kLeaves, "leaves", kFoliage, 20},
    {kWallWest, "stone wall", kWall | kImpassable, 20},
    {kWallNorth, "stone wall", kWall | kImpassable, 20},
    {kFloor, "wooden floor", kSurface, 0},
    {kRoof, "roof", kRoofFlag | kImpassable, 3},
    {kSign, "sign", 0, 1},
    {kLampPost, "lamp post", kImpassable | kLightSource, 20},
    {W::kBrazier, "brazier", kImpassable | kLightSource, 6},
    {W::kChest, "wooden chest", kContainer, W::kChestHeight},
    {W::kBarrel, "barrel", kContainer, W::kBarrelHeight},
};

std::vector<uint8_t> TileData() {
  TileDataWriter tiles;
  for (const DemoTile& tile : kDemoTiles) tiles.SetStatic(tile.tile, Tile(tile.name, tile.flags, tile.height));
  AddDemoItemTiles(tiles);
  TileDataStaticEntry mount = Tile(W::kMount.name, kWearable, 1);
  mount.layer = W::kMount.layer;
  mount.animation = W::kMount.animation;
  tiles.SetStatic(W::kMount.item, mount);
  for (uint16_t deck : W::kBoatDecks) tiles.SetStatic(deck, Tile("deck", kSurface, 0));
  tiles.SetStatic(W::kSpellbook, Tile("spellbook", kContainer, 1));
  // Both ends belong to the range, which makes 64 scrolls.
  for (uint16_t scroll = W::kFirstScroll; scroll <= W::kLastScroll; ++scroll) {
    tiles.SetStatic(scroll, Tile("scroll", 0, 1));
  }
  return tiles.Bytes();
}

// Sets out only when the glyphs could be made; on failure out is left as it was and error holds
// the reason.
bool Fonts(std::vector<uint8_t>& out, std::string& error) {
  std::vector<std::vector<Image16>> glyphs;
  if (!MakeDemoFonts(glyphs, error)) return false;
  FontWriter fonts;
  for (const std::vector<Image16>& font : glyphs) fonts.AddFont(font);
  out = fonts.Bytes();
  return true;
}

std::vector<uint8_t> Messages() {
  ClilocWriter cliloc;
  // The text of this entry and the next is nothing but arguments, so what the player reads comes
  // wholly from the values sent with the number.
  cliloc.Add(1042971, "~1_NOTHING~");
  cliloc.Add(1050045, "~1_PREFIX~~2_NAME~~3_SUFFIX~");
  cliloc.Add(1000000, "Welcome to the demo world, ~1_NAME~!");
  cliloc.Add(1000001, "You see ~1_ITEM~.");
  cliloc.Add(1000002, "a tree");
  cliloc.Add(1000003, "a stone wall");
  cliloc.Add(1000004, "a small house");
  cliloc.Add(1000005, "Straße, café, naïve");
  cliloc.Add(1000006, "~1_NAME~ and ~2_OTHER~");
  return cliloc.Bytes();
}

// A skill's number is its place in kNames counted from 1, and kButtons uses the same numbers. A
// name inserted in the middle would shift the later ones and give the buttons to the wrong skills:
// 2 is Anatomy, which has one, and 1 is Alchemy, which has none.
void Skills(FileSet& files) {
  const char* kNames[] = {
      "Alchemy", "Anatomy", "Animal Lore", "Item Identification", "Arms Lore", "Parrying", "Begging", "Blacksmithy",
      "Bowcraft/Fletching", "Peacemaking", "Camping", "Carpentry", "Cartography", "Cooking", "Detecting Hidden",
      "Discordance", "Evaluating Intelligence", "Healing", "Fishing", "Forensic Evaluation", "Herding", "Hiding",
      "Provocation", "Inscription", "Lockpicking", "Magery", "Resisting Spells", "Tactics", "Snooping",
      "Musicianship", "Poisoning", "Archery", "Spirit Speak", "Stealing", "Tailoring", "Animal Taming",
      "Taste Identification", "Tinkering", "Tracking", "Veterinary", "Swordsmanship", "Mace Fighting", "Fencing",
      "Wrestling", "Lumberjacking", "Mining", "Meditation", "Stealth", "Remove Trap", "Necromancy", "Focus",
      "Chivalry", "Bushido", "Ninjitsu", "Spellweaving"};
  const int kButtons[] = {2, 3, 4, 5, 7, 10, 15, 16, 17, 20, 22, 23, 24, 31, 33, 34, 36, 37, 39, 47, 48, 49};
  SkillWriter skills;
  for (int i = 0; i < int(std::size(kNames)); ++i) {
    skills.Add(i + 1, kNames[i], std::find(std::begin(kButtons), std::end(kButtons), i + 1) != std::end(kButtons));
  }
  files["skills.mul"] = skills.Index().DataBytes();
  files["Skills.idx"] = skills.Index().IndexBytes();
}

std::vector<uint8_t> Speech() {
  SpeechWriter speech;
  speech.Add(0x0000, "*help*");
  speech.Add(0x0001, "*bank*");
  speech.Add(0x0002, "*balance*");
  speech.Add(0x0003, "*guards*");
  speech.Add(0x0004, "*vendor buy*");
  speech.Add(0x0005, "*vendor sell*");
  return speech.Bytes();
}

// A land colour with a little grain, so that tiles are told apart on screen. Each kind is its
// first tile id and the three after it (the kinds do not start on multiples of four).
uint16_t LandColor(uint16_t tile, int x, int y) {
  // The remainder is 0 to 6, so the grain is 0 to 18 in steps of 3; at (1, 0) it is 31 % 7 = 3,
  // times 3, or 9.
  int grain = ((x * 31 + y * 17) % 7) * 3;
  auto of = [tile](uint16_t kind) { return tile >= kind && tile < kind + 4; };
  if (of(kGrass)) return Rgb(60 + grain, 140 + grain, 50);
  if (of(kSand)) return Rgb(210 + grain, 190 + grain, 130);
  if (of(kWater)) return Rgb(30, 70 + grain, 160 + grain);
  // Whatever is in none of the three ranges is coloured as dirt.
  return Rgb(120 + grain, 90 + grain, 60);
}

// Land art and static art share one index, while the ground textures have their own under the same
// land ids. Both indexes must be complete before their bytes are taken at the end.
void Images(FileSet& files) {
  IndexWriter art, texmaps;
  for (uint16_t kind : {kGrass, kSand, kWater, kDirt}) {
    for (uint16_t tile = kind; tile < kind + 4; ++tile) {
      // The same colour function paints both pictures, so a tile has matching colours as flat art
      // and as ground texture.
      Image16 diamond(44, 44), texture(64, 64);
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) texture.At(x, y) = LandColor(tile, x, y);
      for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x) diamond.At(x, y) = LandColor(tile, x, y);
      std::vector<uint8_t> land, texmap;
      // Declared anew for each tile, so that no value from the tile before reaches the index.
      int32_t extra = 0;
      // A picture that its encoder refuses is left out without stopping the build.
      if (EncodeLandTile(diamond, land)) art.Add(tile, land);
      if (EncodeTexmap(texture, texmap, extra)) texmaps.Add(tile, texmap, extra);
    }
  }
  // Paints one flat colour wherever the predicate holds and 0, the transparent colour, elsewhere.
  auto shape = [](int w, int h, uint16_t color, auto inside) {
    Image16 image(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.At(x, y) = inside(x, y) ? color : 0;
    return image;
  };
  auto all = [](int, int) { return true; };
  // Row 0 has the single pixel x = 22, and row 22 fills the full width of 44.
  auto diamond = [](int x, int y) { return std::abs(x - 22) + std::abs(y - 22) <= 22; };
  const struct {
    uint16_t tile;
    Image16 image;
  } kStatics[] = {
      {kTrunk, shape(44, 64, Rgb(100, 70, 40), [](int x, int) { return x >= 18 && x < 26; })},
      {kLeaves, shape(44, 44, Rgb(40, 110, 40), [](int x, int y) { return (x - 22) * (x - 22) + (y - 22) * (y - 22) < 400; })},
      {kWallWest, shape(22, 64, Rgb(150, 150, 150), all)},
      {kWallNorth, shape(22, 64, Rgb(140, 140, 145), all)},
      {kFloor, shape(44, 44, Rgb(150, 110, 70), diamond)},
      {kRoof, shape(44, 44, Rgb(160, 50, 40), diamond)},
      {kSign, shape(20, 16, Rgb(220, 200, 150), all)},
      {kLampPost, shape(12, 64, Rgb(60, 60, 70), all)},
      {W::kBrazier, shape(30, 26, Rgb(90, 80, 70), all)},
      {W::kChest, shape(30, 22, Rgb(130, 90, 50), all)},
      {W::kBarrel, shape(26, 30, Rgb(120, 85, 50), all)},
  };
  // Static art follows the 0x4000 land ids in the index, so kTrunk, 0x0CCA, is stored as entry
  // 0x4CCA.
  for (const auto& s : kStatics) art.Add(0x4000 + s.tile, EncodeStaticArt(s.image));
  AddDemoItemArt(art);
  files["art.mul"] = art.DataBytes();
  files["artidx.mul"] = art.IndexBytes();
  files["texmaps.mul"] = texmaps.DataBytes();
  files["texidx.mul"] = texmaps.IndexBytes();
}

bool Gumps(FileSet& files, std::string& error) {
  std::vector<IdImage> gumps;
  if (!MakeDemoGumps(gumps, error)) return false;
  IndexWriter index;
  for (const IdImage& gump : gumps) index.Add(uint32_t(gump.id), EncodeGump(gump.image), GumpExtra(gump.image));
  files["gumpart.mul"] = index.DataBytes();
  files["gumpidx.mul"] = index.IndexBytes();
  return true;
}

void Sounds(FileSet& files) {
  SoundWriter sounds;
  // The ids come from the public kSounds table. A length of 2205 samples at 22050 Hz lasts a tenth
  // of a second.
  for (const auto& [id, sound] : DemoWorld::kSounds) {
    sounds.Add(id, sound.name, FadingTone(sound.hertz, sound.samples, 8000));
  }
  files["soundidx.mul"] = sounds.Index().IndexBytes();
  files["sound.mul"] = sounds.Index().DataBytes();
}

std::vector<uint8_t> Text(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Music 8, the piece that the program starts with, in each of the three kinds.
bool Music(FileSet& files, std::string& error) {
  files["music/digital/demo.mp3"] = SilentMp3(80);
  files["music/demo.mid"] = MidiFile({{60, 1}, {64, 1}, {67, 1}, {72, 2}, {67, 1}, {72, 3}});
  // Writes straight into the set. When it fails, the MP3 and MIDI entries are already there but
  // the music list is not.
  if (!OggTone(2.0, files["music/demo.ogg"], error)) return false;
  // The names must match the keys used above without their folders, or the list points at files
  // that do not exist.
  files["xml/MusicList.xml"] = Text(MusicListXml({{8, "demo.mp3", "demo.mid", "demo.ogg", 1}}));
  return true;
}

// Keys that play the demo's music and sounds through the natives of the same names.
std::vector<uint8_t> MacrosXml() {
  // Key and function go into the XML unescaped, so they must not contain characters such as < or
  // &. Each integer becomes a parameter in the order given.
  auto macro = [](const char* key, const char* function, std::vector<int> integers) {
    std::string xml = std::string("  <MACRO>\n    <KEY>") + key + "</KEY>\n    <SCRIPT_FUNCTION>" + function +
                      "</SCRIPT_FUNCTION>\n";
    for (int value : integers) xml += "    <PARAMETER TYPE=\"integer\">" + std::to_string(value) + "</PARAMETER>\n";
    return xml + "  </MACRO>\n";
  };
  // F9 to F11 all pass music 8 and differ only in the second number, 0 to 2. F12 passes sound
  // 0x12, written as 18, which has to exist in kSounds.
  return Text("<?xml version=\"1.0\" ?>\n<MACROS>\n" + macro("F9", "quarn_playmusic", {8, 0}) +
              macro("F10", "quarn_playmusic", {8, 1}) + macro("F11", "quarn_playmusic", {8, 2}) +
              macro("F12", "quarn_playsound", {0x12, 100}) + "</MACROS>\n");
}

std::vector<uint8_t> MapsXml() {
  MapInfoEntry demo;
  demo.id = 0;
  demo.name = "Demo";
  demo.width = DemoWorld::kWidthBlocks;
  demo.height = DemoWorld::kHeightBlocks;
  demo.fogRed = 200;
  demo.fogGreen = 210;
  demo.fogBlue = 230;
  MapInfoEntry plain;
  plain.id = W::kPlainMap;
  plain.name = "Plain";
  plain.width = plain.height = W::kPlainBlocks;
  plain.skybox = W::kPlainSkyBox;
  plain.fogRed = 40, plain.fogGreen = 60, plain.fogBlue = 90;
  // Starts as a copy, so the size always follows the plain map whose files it shares. Only the id,
  // name, sky box, base and fog are its own.
  MapInfoEntry mirror = plain;
  mirror.id = W::kPlainMirrorMap;
  mirror.name = "Plain Mirror";
  mirror.skybox.clear();
  mirror.baseId = W::kPlainMap;
  mirror.fogRed = 120, mirror.fogGreen = 20, mirror.fogBlue = 20;
  // The qualified name is needed: a plain MapsXml would find this helper itself, which takes no
  // arguments, and hide the writer's function.
  std::string xml = datawriter::MapsXml({demo, plain, mirror});
  return std::vector<uint8_t>(xml.begin(), xml.end());
}

// Map 1: dirt at one height, without statics.
void PlainMap(FileSet& files) {
  MapWriter map(W::kPlainBlocks, W::kPlainBlocks);
  for (int y = 0; y < map.HeightCells(); ++y) {
    for (int x = 0; x < map.WidthCells(); ++x) map.SetCell(x, y, kDirt + uint16_t((x + y) % 4), W::kPlainZ);
  }
  // Nothing was added, yet both statics files are still written for the map.
  IndexWriter statics = map.Statics();
  files["map1.mul"] = map.MapBytes();
  files["statics1.mul"] = statics.DataBytes();
  files["staidx1.mul"] = statics.IndexBytes();
}

// The order matters: the building's outer wall and the trees read the heights that the terrain
// sets. Each call starts new dice and so gives an equal map.
MapWriter MakeMap() {
  MapWriter map(W::kWidthBlocks, W::kHeightBlocks);
  MakeTerrain(map);
  AddBuilding(map);
  AddTrees(map);
  return map;
}

// How far above the ground a walker's body reaches: an impassable static that starts higher (a
// roof) lets it pass beneath.
constexpr int kWalkerHeight = 16;

}  // namespace

// Judges the tile alone, not its height: the roof counts as impassable although one can walk under
// it. Tiles outside the table, such as the boat decks, count as passable.
bool DemoWorld::IsImpassableTile(uint16_t tile) {
  for (const DemoTile& entry : kDemoTiles) {
    if (entry.tile == tile) return (entry.flags & kImpassable) != 0;
  }
  return false;
}

namespace {

// What a walker meets on map 0, cell by cell, row by row: the land's height and whether a static
// bars the way. Made once, from the very map that the files hold.
struct Ground {
  static constexpr int kWidth = W::kWidthBlocks * 8, kHeight = W::kHeightBlocks * 8;
  std::vector<int8_t> z;
  std::vector<bool> barred;

  static const Ground& Map0() {
    // Made on the first call and shared by later ones; the language guarantees that this happens
    // once even when several threads ask at the same time.
    static const Ground ground = [] {
      const MapWriter map = MakeMap();
      Ground made;
      made.z.resize(size_t(kWidth) * kHeight);
      made.barred.resize(made.z.size());
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const size_t cell = Cell(x, y);
          made.z[cell] = map.Z(x, y);
          for (const MapWriter::Static& s : map.StaticsAt(x, y)) {
            // Only the base of the static is compared. In the building, on land at 12, a wall at
            // 12 is below 28 and bars the cell, while the roof at 32 does not. One barring static
            // is enough.
            if (DemoWorld::IsImpassableTile(s.tile) && s.z < map.Z(x, y) + kWalkerHeight) made.barred[cell] = true;
          }
        }
      }
      return made;
    }();
    return ground;
  }
  static bool OnMap(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }
  // Needs a cell that passed OnMap, since (-1, 1) would quietly give the last cell of row 0. For
  // example (93, 115) is 115 * 256 + 93 = 29533.
  static size_t Cell(int x, int y) { return size_t(y) * kWidth + size_t(x); }
};

}  // namespace

// The map test comes first and stops the lookup for cells outside it.
bool DemoWorld::IsImpassable(int x, int y) { return !Ground::OnMap(x, y) || Ground::Map0().barred[Ground::Cell(x, y)]; }

// A result of 0 does not prove that the cell is off the map, as the shore can have that height
// too.
int DemoWorld::GroundZ(int x, int y) { return Ground::OnMap(x, y) ? Ground::Map0().z[Ground::Cell(x, y)] : 0; }

// Starts from an empty set and stops at the first part that fails, so after false the set is
// incomplete and should not be used.
bool DemoWorld::Build(FileSet& files, std::string& error) {
  files.clear();
  const MapWriter map = MakeMap();
  IndexWriter statics = map.Statics();
  files["map0.mul"] = map.MapBytes();
  files["statics0.mul"] = statics.DataBytes();
  files["staidx0.mul"] = statics.IndexBytes();
  files["xml/Maps.xml"] = MapsXml();
  PlainMap(files);
  files["xml/particles.xml"] = Text(ParticlesXml(DemoParticles::Effects()));
  MultiWriter multis;
  multis.Add(kHouseMulti, House());
  files["multi.mul"] = multis.Index().DataBytes();
  files["multi.idx"] = multis.Index().IndexBytes();
  files["tiledata.mul"] = TileData();
  files["hues.mul"] = DemoHues();
  // The brackets create the entry before the call, so a failure here leaves an empty fonts.mul in
  // the set.
  if (!Fonts(files["fonts.mul"], error)) return false;
  files["cliloc.enu"] = Messages();
  Skills(files);
  files["Speech.mul"] = Speech();
  Images(files);
  if (!Gumps(files, error)) return false;
  Sounds(files);
  files["xml/Macros.xml"] = MacrosXml();
  // The parts run from left to right, and a failure skips those after it, so error keeps the first
  // reason.
  return Music(files, error) && DemoStaticModels(files["data/models.qxm"], error) &&
         DemoModels::Add(files, error);
}

// A failed build leaves the folder untouched. A failed write does not: files saved before it stay
// there.
bool DemoWorld::Write(const std::string& folder, std::string& error) {
  FileSet files;
  if (!Build(files, error)) return false;
  for (const auto& [name, bytes] : files) {
    std::error_code ignored;
    // Names such as music/digital/demo.mp3 need their folders first. An error here is not reported
    // by itself, because the write that follows then fails and names the file.
    std::filesystem::create_directories(std::filesystem::path(folder + "/" + name).parent_path(), ignored);
    if (!WriteFile(folder + "/" + name, bytes)) {
      error = "cannot write " + folder + "/" + name;
      return false;
    }
  }
  return true;
}

// Returns the exit code: 2 for a wrong number of arguments, 1 when the data could not be made or
// written, 0 on success.
int RunDemoCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) return 2;
  std::string error;
  if (!DemoWorld::Write(args[0], error)) {
    fprintf(stderr, "quarn-datawriter demo: %s\n", error.c_str());
    return 1;
  }
  printf("demo world written to %s; start at %d,%d\n", args[0].c_str(), DemoWorld::kStartX, DemoWorld::kStartY);
  return 0;
}

}  // namespace datawriter
