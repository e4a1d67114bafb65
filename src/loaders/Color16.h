#pragma once

#include <cstdint>

// The game's 16-bit colours: 1-5-5-5 with red in bits 10-14, green in 5-9, blue in 0-4 and
// bit 15 unused. They widen to one 32-bit RGBA word whose bytes, lowest first, are red, green,
// blue and alpha, which is the R, G, B, A memory order that textures are uploaded in. Each
// channel is shifted left by 3; the low bits are not filled in.

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words are laid out for a little-endian machine");

// Every value opaque, 0 included (black): land art and ground textures.
inline uint32_t Color16To32Opaque(uint16_t color) {
  uint32_t red = (color >> 10) & 31;
  uint32_t green = (color >> 5) & 31;
  uint32_t blue = color & 31;
  return (red << 3) | (green << 11) | (blue << 19) | 0xFF000000u;
}

// The value 0 is the transparent colour and becomes 0: gumps, static art, hues and fonts.
// Bit 15 alone still makes a colour, opaque black.
inline uint32_t Color16To32(uint16_t color) { return color ? Color16To32Opaque(color) : 0; }
