#include "datawriter/DemoFont.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace datawriter {

namespace {

Image16 GlyphImage(SDL_Surface* surface) {
  Image16 glyph(std::min(surface->w, 255), std::min(surface->h, 255));
  SDL_LockSurface(surface);
  const uint8_t* rows = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < glyph.height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(rows + y * surface->pitch);
    for (int x = 0; x < glyph.width; ++x) {
      uint8_t r, g, b, a;
      SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
      uint16_t level = uint16_t(a >> 3);
      glyph.At(x, y) = a < 64 ? 0 : uint16_t(level << 10 | level << 5 | level);
    }
  }
  SDL_UnlockSurface(surface);
  return glyph;
}

}  // namespace

bool RenderBitmapFont(const std::string& ttfPath, int pixelSize, std::vector<Image16>& glyphs, std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = TTF_GetError();
    return false;
  }
  TTF_Font* font = TTF_OpenFont(ttfPath.c_str(), pixelSize);
  if (!font) {
    error = "cannot open the font " + ttfPath + ": " + TTF_GetError();
    return false;
  }
  glyphs.clear();
  const SDL_Color white = {255, 255, 255, 0};
  for (int code = 32; code < 256; ++code) {
    SDL_Surface* surface = TTF_RenderGlyph_Blended(font, Uint16(code), white);
    glyphs.push_back(surface ? GlyphImage(surface) : Image16());
    if (surface) SDL_FreeSurface(surface);
  }
  TTF_CloseFont(font);
  return true;
}

}  // namespace datawriter
