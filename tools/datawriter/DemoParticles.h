#pragma once

#include <string>
#include <utility>
#include <vector>

#include "datawriter/ParticlesXmlWriter.h"
#include "datawriter/TextureWriter.h"

namespace datawriter {

// The demo's particle effects, for its xml/particles.xml: "fire", which the brazier's model
// starts, and effects that the server's effect packets start by their effect ids.
struct DemoParticles {
  static constexpr int kFireId = 1;
  static constexpr int kBoltId = 2;   // a moving effect: a spell on its way
  static constexpr int kFlashId = 3;  // one burst
  static constexpr int kSmokeId = 4;

  static std::vector<EffectSpec> Effects();
  // Their images by name under textures/.
  static std::vector<std::pair<std::string, ImageRGBA>> Textures();
};

}  // namespace datawriter
