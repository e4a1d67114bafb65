#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/DemoGumpIds.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/TileDataWriter.h"

namespace datawriter {

// One item a demo character can wear or hold: its tile (whose tile-data record names its
// model in the animation field), the layer it is worn on, its model in the definitions and the
// model's file under the data folder; a held item names its hand ("left" or "right").
struct DemoItem {
  uint16_t tile;
  uint8_t layer;
  uint16_t model;
  const char* file;
  const char* hand;
};

// An item of the screens' catalogue (DemoGumpIds.h) by its animation id, with its model.
constexpr DemoItem CataloguedItem(uint16_t animation, const char* file, const char* hand = "") {
  for (const demo::WearableItem& item : demo::kWearables) {
    if (item.animation == animation) return {item.item, item.layer, item.animation, file, hand};
  }
  return {0, 0, animation, file, hand};
}

// The character-model definitions of the demo world, naming the models of DemoModels.h:
//   xml/granny.xml       the people (400, 401) of one file each, reporting their hands; the
//                        beast (225); the serpent (21) as SMD; every item for both people (the
//                        worn items of the screens' catalogue, and boots and a shield), the
//                        female's under the item's model + 1000 as the definitions write it; the
//                        breeches that the boots put in place of the trousers
//   xml/granny_aos.xml   the same, with the people assembled from their part files
//   stitchin.def         the shirt covers the torso and the upper arms, the trousers the
//                        pelvis and the legs, the boots the feet and the lower legs and put the
//                        breeches in place of the trousers, the hat the crown and it hides every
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

  static constexpr DemoItem kShirt = CataloguedItem(901, "models/shirt.grn");
  static constexpr DemoItem kTrousers = CataloguedItem(902, "models/trousers.grn");
  static constexpr DemoItem kHat = CataloguedItem(903, "models/hat.grn");
  static constexpr DemoItem kSword = CataloguedItem(904, "models/sword.grn", "right");
  static constexpr DemoItem kBackpack = CataloguedItem(905, "models/backpack.grn");
  static constexpr DemoItem kHair = CataloguedItem(910, "models/hair.grn");
  static constexpr DemoItem kLongHair = CataloguedItem(911, "models/hair_long.grn");
  static constexpr DemoItem kPonytail = CataloguedItem(912, "models/hair_long.grn");
  static constexpr DemoItem kMohawk = CataloguedItem(913, "models/mohawk.grn");
  static constexpr DemoItem kBeard = CataloguedItem(920, "models/beard.grn");
  static constexpr DemoItem kGoatee = CataloguedItem(921, "models/beard.grn");
  // Items of the world's own, with tile data but without art.
  static constexpr DemoItem kBoots = {0x170B, 3, 906, "models/boots.grn", ""};
  static constexpr DemoItem kShield = {0x1B73, 2, 907, "models/shield.grn", "left"};
  // What the boots put in place of the trousers; no tile wears it.
  static constexpr uint16_t kBreechesModel = 908;

  // Every item with a model.
  static constexpr std::array<DemoItem, 13> kItems = {kShirt, kTrousers, kHat,   kSword, kBackpack, kHair,  kLongHair,
                                                      kPonytail, kMohawk, kBeard, kGoatee, kBoots, kShield};
  // What the demo's player wears and holds, one item a layer.
  static constexpr std::array<DemoItem, 8> kOutfit = {kShirt, kTrousers, kBoots, kHat,
                                                      kHair,  kSword,    kShield, kBackpack};

  static std::string GrannyXml(bool assembled);
  static std::string StitchinDef();
  static std::string ModelsInfoXml();
  // The four definition files.
  static void Add(FileSet& files);
  // The tile data of the world's own items.
  static void AddItemTiles(TileDataWriter& tiles);
};

}  // namespace datawriter
