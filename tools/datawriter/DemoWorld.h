#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace datawriter {

// The files of a data set by their names inside its folder ("map0.mul", "xml/Maps.xml", ...).
using FileSet = std::map<std::string, std::vector<uint8_t>>;

// The demo world: one map of 32 x 32 blocks (256 x 256 cells) with hills, a shore and the sea
// to the east, trees, a wall and a roofed building; a house multi; tile data for every static
// tile it uses; 3000 hues; bitmap fonts; a message table, the skills and speech keywords; the
// land art, static art, ground textures and gumps it shows; a few sounds, music 8 as MP3, MIDI
// and OGG with its xml/MusicList.xml, and keys in xml/Macros.xml that play them; and the
// character models of DemoModels.h.
struct DemoWorld {
  struct Sound {
    const char* name;
    double hertz;
    int samples;  // at 22050 Hz
  };
  static constexpr std::pair<uint32_t, Sound> kSounds[] = {
      {0x12, {"grass1.wav", 180, 2205}},
      {0x13, {"grass2.wav", 160, 2205}},
      {0x51, {"chime.wav", 880, 11025}},
  };

  static constexpr int kWidthBlocks = 32;
  static constexpr int kHeightBlocks = 32;
  // In the yard, before the building's door: a good start position.
  static constexpr int kStartX = 93;
  static constexpr int kStartY = 115;
  static constexpr int kHouseMulti = 0x64;

  // False with the reason when a part cannot be made (the bitmap fonts need DejaVu Sans).
  static bool Build(FileSet& files, std::string& error);
  static bool Write(const std::string& folder, std::string& error);
};

// quarn-datawriter demo OUTDIR
int RunDemoCommand(const std::vector<std::string>& args);

}  // namespace datawriter
