#pragma once

#include <cstdint>
#include <string>

#include "datawriter/DemoWorld.h"

namespace datawriter {

// The character models of the demo world, in its data folder under lower-case names, each with
// a texture of one plain colour that the model names by a mixed-case Windows path:
//   models/human.grn                a human body on the standard skeleton (the preset bone names,
//                                   master bone "master_h_male", both grasp points); skin.png
//   models/human_<part>.grn         the same body in parts: head, torso, upperarms, forearms,
//                                   hands, pelvis, upperlegs, lowerlegs, feet; skin.png
//   models/human_stand.grn, models/human_walk.grn, models/human_run.grn
//                                   animations of the standard skeleton
//   models/beast.grn                a four-legged creature with a skeleton of its own; hide.png
//   models/beast_walk.grn           its walk
//   models/shirt.grn                a shirt over the torso and upper arms; shirt.png
//   models/sword.grn                a sword held by its grip; sword.png
//   models/serpent.smd              a serpent as SMD text, with a skeleton of its own; its
//                                   material names scales.png
//   models/serpent_slither.smd      its slither, as SMD text
//   models/textures/*.png           the textures
// Models stand on z = 0 with z up, about 1.8 units tall, facing +y.
struct DemoModels {
  static constexpr const char* kFolder = "models/";
  static constexpr const char* kTextureFolder = "models/textures/";
  // The textures' colours (RGBA).
  static constexpr uint32_t kSkin = 0xE0AC84FF;
  static constexpr uint32_t kHide = 0x3C8C32FF;
  static constexpr uint32_t kShirt = 0x2850C8FF;
  static constexpr uint32_t kSword = 0xAAAAB4FF;
  static constexpr uint32_t kScales = 0x8C9628FF;

  static bool Add(FileSet& files, std::string& error);
};

}  // namespace datawriter
