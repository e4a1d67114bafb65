#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "datawriter/DemoGumpIds.h"

namespace datawriter {

// The files of a data set by their names inside its folder ("map0.mul", "xml/Maps.xml", ...).
using FileSet = std::map<std::string, std::vector<uint8_t>>;

// The demo world: one map of 32 x 32 blocks (256 x 256 cells) with hills, a shore and the sea
// to the east, trees, a wall, a roofed building and a lamp in its yard, and a small second map;
// a house multi; tile data for every static and item tile it uses; 3000 hues; bitmap fonts; a message table, the
// skills and speech keywords; the land art, static art, ground textures and gumps it shows;
// data/models.qxm with a 3D model of every static and item tile (DemoStaticModels.h); a few
// sounds, music 8 as MP3, MIDI and OGG with its xml/MusicList.xml, and keys in xml/Macros.xml
// that play them; the particle effects of DemoParticles.h in xml/particles.xml (their images
// come with the program's textures); and the character models of DemoModels.h.
struct DemoWorld {
  // Land tiles: four variants of each kind. The second grass variant takes its ground texture
  // from the model file.
  static constexpr uint16_t kGrass = 0x0003, kSand = 0x0016, kWater = 0x00A8, kDirt = 0x0071;
  static constexpr uint16_t kMeadow = kGrass + 1;
  // Static tiles.
  static constexpr uint16_t kTrunk = 0x0CCA, kLeaves = 0x0CCB, kWallWest = 0x001B, kWallNorth = 0x001C,
                            kFloor = 0x0519, kRoof = 0x05AC, kSign = 0x0BD2, kLampPost = 0x0B24;
  // Item tiles, with models for the server to place: the brazier carries a flickering light
  // and the particle effect "fire".
  static constexpr uint16_t kBrazier = 0x0E31, kChest = 0x0E40, kBarrel = 0x0E77;
  // Items the server may give besides the wearables of DemoGumpIds.h: a mount, the decks of the
  // four boat models, a spellbook and its scrolls (0x1F2D to 0x1F6C).
  static constexpr demo::WearableItem kMount = {0x3EA2, 200, 25, "horse"};
  static constexpr uint16_t kBoatDecks[4] = {0x3E5A, 0x3E6C, 0x3EDD, 0x3EE2};
  static constexpr uint16_t kSpellbook = 0x0EFA, kFirstScroll = 0x1F2D, kLastScroll = 0x1F6C;
  // The heights of the items on which a walker may step.
  static constexpr int kChestHeight = 5, kBarrelHeight = 8;
  // The walled and roofed building, and the lamp in the flat yard around it.
  static constexpr int kBuildingX0 = 90, kBuildingY0 = 104, kBuildingX1 = 97, kBuildingY1 = 111;
  static constexpr int kGroundZ = 12;
  static constexpr int kLampX = 88, kLampY = 113;

  struct Sound {
    const char* name;
    double hertz;
    int samples;  // at 22050 Hz
  };
  static constexpr std::pair<uint32_t, Sound> kSounds[] = {
      {0x12, {"grass1.wav", 180, 2205}},
      {0x13, {"grass2.wav", 160, 2205}},
      {0x51, {"chime.wav", 880, 11025}},
      {298, {"hooves.wav", 90, 22050}},  // the footsteps of the mounted and of those on foot
      {300, {"step.wav", 120, 22050}},
  };

  static constexpr int kWidthBlocks = 32;
  static constexpr int kHeightBlocks = 32;
  // In the yard, before the building's door: a good start position.
  static constexpr int kStartX = 93;
  static constexpr int kStartY = 115;
  static constexpr int kHouseMulti = 0x64;
  // A wall across the meadow south of the yard, from (kWallX0, kWallY) to (kWallX1, kWallY).
  static constexpr int kWallX0 = 60, kWallX1 = 80, kWallY = 130;
  // Two more maps: map 1, a flat plain of its own files with its own sky box and fog, and map 2,
  // which uses the files of map 1 under a fog of its own.
  static constexpr int kPlainMap = 1, kPlainMirrorMap = 2;
  static constexpr int kPlainBlocks = 8;
  static constexpr int kPlainZ = 4;
  static constexpr const char* kPlainSkyBox = "./textures/skybox/plain";

  // Whether the item or static tile bars walkers (walls, trees, the lamp post, the brazier).
  static bool IsImpassableTile(uint16_t tile);
  // Whether a static of map 0 bars walkers from the cell: a wall of the building or the meadow,
  // a tree, the lamp post. Cells off the map are barred too. Where a server refuses a step.
  static bool IsImpassable(int x, int y);
  // The height of the land at the cell of map 0 (0 off the map).
  static int GroundZ(int x, int y);

  // False with the reason when a part cannot be made (the bitmap fonts need DejaVu Sans).
  static bool Build(FileSet& files, std::string& error);
  static bool Write(const std::string& folder, std::string& error);
};

// quarn-datawriter demo OUTDIR
int RunDemoCommand(const std::vector<std::string>& args);

}  // namespace datawriter
