/*
 * Renders a text through SDL_ttf and keeps just its coverage, so that the colour can be chosen
 * when it is painted. The result is touched only once rendering has succeeded.
 */
#include "datawriter/Lettering.h"

#include <SDL_ttf.h>

namespace datawriter {

bool LetterText(const std::string& fontFile, int pixelSize, const std::string& text, Lettering& out,
                std::string& error) {
  // The first call starts the library, which then stays up for later ones.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = TTF_GetError();
    return false;
  }
  std::string path = std::string(kFontFolder) + fontFile;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    error = "cannot open the font " + path + ": " + TTF_GetError();
    return false;
  }
  const SDL_Color white = {255, 255, 255, 0};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  // The rendered surface does not need the font any more, and closing it here covers the failure
  // below too.
  TTF_CloseFont(font);
  if (!surface) {
    error = "cannot letter \"" + text + "\": " + TTF_GetError();
    return false;
  }
  out.width = surface->w;
  out.height = surface->h;
  out.coverage.assign(size_t(out.width) * size_t(out.height), 0.f);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      uint8_t r, g, b, a;
      SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
      // Blended rendering puts the shape of the letters in the alpha channel: 255 inside a stroke
      // becomes 1, 51 on its edge 0.2.
      out.coverage[size_t(y) * size_t(out.width) + size_t(x)] = float(a) / 255.f;
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace datawriter
