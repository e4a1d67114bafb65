#pragma once

#include <cstdint>
#include <string>

#include "datawriter/DemoWorld.h"

namespace datawriter {

// The character models of the demo world, in its data folder under lower-case names, each with
// a texture of one plain colour that the model names by a mixed-case Windows path:
//   models/human.grn                a human body on the standard skeleton (the preset bone names,
//                                   master bone "master_h_male", both grasp points); skin.png
//   models/human_<part>.grn         the same body in parts: face (the head below the crown),
//                                   head (the crown), torso, upperarms, forearms, hands, pelvis,
//                                   upperlegs, lowerlegs, feet; skin.png
//   models/human_stand.grn, models/human_walk.grn, models/human_run.grn
//                                   animations of the standard skeleton
//   models/beast.grn                a four-legged creature with a skeleton of its own; hide.png
//   models/beast_stand.grn, models/beast_walk.grn
//                                   its animations
//   models/shirt.grn                a shirt over the torso and upper arms; shirt.png
//   models/hair.grn                 hair over the crown and down the back of the head; hair.png
//   models/hair_long.grn            hair to the shoulders; hair.png
//   models/mohawk.grn               a crest of hair from the forehead to the nape; hair.png
//   models/beard.grn                a beard along the jaw; hair.png
//   models/backpack.grn             a backpack on the back; backpack.png
//   models/hat.grn                  a hat with a brim over the crown; hat.png
//   models/trousers.grn             trousers from the waist to the ankles; trousers.png
//   models/breeches.grn             the same to below the knees, for boots; breeches.png
//   models/boots.grn                boots to below the knees; boots.png
//   models/sword.grn                a sword held by its grip, its blade forward; sword.png
//   models/shield.grn               a shield beside its grip, for the left hand; shield.png
//   models/serpent.smd              a serpent as SMD text, with a skeleton of its own; its
//                                   material names scales.png
//   models/serpent_slither.smd      its slither, as SMD text
//   models/textures/*.png           the textures
// Models stand on z = 0 with z up, about 1.8 units tall, facing -y with their left side at +x,
// their faces wound counter-clockwise seen from outside. Held items are made in the space of
// the hand's grasp point.
struct DemoModels {
  static constexpr const char* kFolder = "models/";
  static constexpr const char* kTextureFolder = "models/textures/";
  // The textures' colours (RGBA).
  static constexpr uint32_t kSkin = 0xE0AC84FF;
  static constexpr uint32_t kHide = 0x3C8C32FF;
  static constexpr uint32_t kShirt = 0x2850C8FF;
  static constexpr uint32_t kSword = 0xAAAAB4FF;
  static constexpr uint32_t kScales = 0x8C9628FF;
  static constexpr uint32_t kHair = 0x5A3214FF;
  static constexpr uint32_t kHat = 0xB4281EFF;
  static constexpr uint32_t kTrousers = 0x325A32FF;
  static constexpr uint32_t kBreeches = 0x6E8C46FF;
  static constexpr uint32_t kBoots = 0x2D2319FF;
  static constexpr uint32_t kShield = 0xD2AA28FF;
  static constexpr uint32_t kBackpack = 0x785032FF;

  static bool Add(FileSet& files, std::string& error);
};

}  // namespace datawriter
