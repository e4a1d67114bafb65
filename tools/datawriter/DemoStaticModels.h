#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// The demo world's data/models.qxm: a model for every static and item tile of the demo, made
// of boxes and quads, textured from the file's own texture stream (and the sign from its art),
// with rasters, the lamp's steady light, the brazier's flickering light and "fire" effect, and
// the name record that gives the meadow its ground texture. False with the reason when an image
// cannot be encoded.
bool DemoStaticModels(std::vector<uint8_t>& out, std::string& error);

// The colour that a texture of the demo's model file shows (its pixels vary a little around
// it); the leaves have holes of the colour key besides.
enum class DemoStaticTexture : int32_t { kStone, kWood, kLeaves, kRoof, kMeadow, kMetal, kLamp, kCount };
uint32_t DemoStaticTextureColor(DemoStaticTexture texture);  // 0xRRGGBB

}  // namespace datawriter
