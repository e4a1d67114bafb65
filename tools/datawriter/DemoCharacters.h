#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/DemoWorld.h"
#include "datawriter/TileDataWriter.h"

namespace datawriter {

// One item a demo character can wear or hold: its tile (whose tile-data record names its
// model in the animation field), the layer it is worn on and its model in the definitions.
struct DemoItem {
  uint16_t tile;
  uint8_t layer;
  uint16_t model;
  const char* name;
  const char* file;  // under the data folder
  const char* hand;  // "left" or "right" for a held item, else empty
};

// The character-model definitions of the demo world, naming the models of DemoModels.h:
//   xml/granny.xml       the people (400, 401) of one file each, reporting their hands; the
//                        beast (225); the serpent (21) as SMD; every item for both people,
//                        the female's under the item's model + 1000 as the definitions write it;
//                        the breeches that the boots put in place of the trousers
//   xml/granny_aos.xml   the same, with the people assembled from their part files
//   stitchin.def         the shirt covers the torso and the upper arms, the trousers the
//                        pelvis and the legs, the boots the feet and the lower legs and put the
//                        breeches in place of the trousers, the hat the crown and it hides the
//                        hair
//   xml/ModelsInfo.xml   the scale factor of the bodies it does not list; the beast scaled up,
//                        the serpent fading, and the pale beast (226), which has no model, drawn
//                        as the beast in a hue of its own
struct DemoCharacters {
  static constexpr uint16_t kMale = 400, kFemale = 401;
  static constexpr uint16_t kBeast = 225, kSerpent = 21, kPaleBeast = 226;
  static constexpr int kPeopleSet = 1, kBeastSet = 2, kSerpentSet = 3;
  static constexpr float kScaleFactor = 0.9f;
  static constexpr float kBeastScale = 1.4f;
  static constexpr int kSerpentAlpha = 140;
  static constexpr int kPaleBeastHue = 1150;

  static constexpr DemoItem kShirt = {0x1517, 5, 434, "shirt", "models/shirt.grn", ""};
  static constexpr DemoItem kTrousers = {0x152E, 4, 512, "long pants", "models/trousers.grn", ""};
  static constexpr DemoItem kBoots = {0x170B, 3, 480, "boots", "models/boots.grn", ""};
  static constexpr DemoItem kHat = {0x1715, 6, 530, "cap", "models/hat.grn", ""};
  static constexpr DemoItem kHair = {0x203B, 11, 600, "short hair", "models/hair.grn", ""};
  static constexpr DemoItem kSword = {0x0F61, 1, 616, "longsword", "models/sword.grn", "right"};
  static constexpr DemoItem kShield = {0x1B73, 2, 575, "buckler", "models/shield.grn", "left"};
  // What the boots put in place of the trousers; no tile wears it.
  static constexpr uint16_t kBreechesModel = 513;

  static std::vector<DemoItem> Items();
  static std::string GrannyXml(bool assembled);
  static std::string StitchinDef();
  static std::string ModelsInfoXml();
  // The four definition files.
  static void Add(FileSet& files);
  static void AddItemTiles(TileDataWriter& tiles);
};

}  // namespace datawriter
