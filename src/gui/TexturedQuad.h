#pragma once

#include <cstdint>

class Texture;

namespace GUI {

// Draws a texture as one quad in the GUI's 2D projection, where GL's y grows upward and the
// screen's downward: x, y is the screen position of the top-left corner. A width or height of
// 0 or less takes the texture's; a larger quad repeats the texture. Gump images (top row
// first) are drawn unflipped, art images (bottom row first) flipped. A null texture or one
// without a size draws nothing.
void DrawTexture(const Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t alpha,
                 bool flip);
// The part s0..s1 across and 0..t1 down of a texture (in texture coordinates) as a quad of
// width x height at x, y, in the current colour.
void DrawTextureRegion(const Texture& texture, int32_t x, int32_t y, int32_t width, int32_t height, float s0, float s1,
                       float t1, bool flip);
// The same in the brightest colour of a hue; hue 0 and unknown hues draw white.
void DrawHuedTexture(int32_t x, int32_t y, int32_t width, int32_t height, const Texture* texture, int32_t hue,
                     uint8_t alpha, bool flip);

}  // namespace GUI
