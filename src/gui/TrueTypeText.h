#pragma once

#include <SDL_ttf.h>

#include <cstdint>

struct PixelImage;

namespace GUI {

// The TrueType font the window has under a font number, or null.
TTF_Font* TrueTypeFont(uint16_t font);

// The text's translation from the message catalogue when asked. An empty text is never
// translated: the catalogue answers it with its header.
const char* TranslateText(const char* text, bool translate);

// A text of the locale's character set, drawn anti-aliased in one colour with its coverage as
// alpha, at the top left of a transparent buffer in powers of two. False when the text is
// empty, when it cannot be converted, when SDL_ttf cannot draw it (SDL makes no surface 16384
// pixels wide or wider) or when the buffer would be wider or higher than `limit`.
bool RenderTrueTypeText(TTF_Font* font, const char* text, SDL_Color colour, int32_t limit, PixelImage& out);

// The pixel size SDL_ttf gives the text; 0 x 0 for an empty text or one that cannot be converted.
void MeasureTrueTypeText(TTF_Font* font, const char* text, int32_t& width, int32_t& height);

// Sets the font's style (1 bold, 2 italic, 4 underline) only when it changes: setting it empties
// the font's glyph cache.
void SetTrueTypeStyle(TTF_Font* font, int32_t style);

}  // namespace GUI
