#include "datawriter/DemoFont.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "datawriter/Lettering.h"

namespace datawriter {

namespace {

// The glyph in a cell as wide as its advance and as high as the font, its pixels at their
// place on the baseline: the text renderer puts cells side by side on their bottom row, so
// that spaces, letter spacing and descenders come out right. A shadow one pixel down and to
// the right, at a dark level, keeps letters readable over any picture.
Image16 GlyphImage(TTF_Font* font, int code, bool shadow) {
  int minX, maxX, minY, maxY, advance;
  if (TTF_GlyphMetrics(font, Uint16(code), &minX, &maxX, &minY, &maxY, &advance) != 0) return Image16();
  int extra = shadow ? 1 : 0, overhang = std::max(-minX, 0);  // a glyph reaching left of its origin widens its cell
  Image16 glyph(std::clamp(std::max(advance, maxX) + overhang + extra, 1, 255),
                std::clamp(TTF_FontHeight(font) + extra, 1, 255));
  const SDL_Color white = {255, 255, 255, 0};
  SDL_Surface* surface = TTF_RenderGlyph_Blended(font, Uint16(code), white);
  if (!surface) return glyph;
  SDL_LockSurface(surface);
  int left = minX + overhang, top = TTF_FontAscent(font) - maxY;
  auto coverage = [surface, left, top](int x, int y) -> uint8_t {
    x -= left, y -= top;
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    uint8_t r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], surface->format, &r, &g, &b, &a);
    return a;
  };
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      uint8_t a = coverage(x, y);
      uint16_t level = uint16_t(a >> 3);
      if (a >= 48) glyph.At(x, y) = uint16_t(level << 10 | level << 5 | level);
      else if (shadow && coverage(x - 1, y - 1) >= 96) glyph.At(x, y) = uint16_t(3 << 10 | 3 << 5 | 3);
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return glyph;
}

bool RenderFont(const std::string& ttfPath, int pixelSize, bool shadow, std::vector<Image16>& glyphs,
                std::string& error) {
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
  for (int code = 32; code < 256; ++code) glyphs.push_back(GlyphImage(font, code, shadow));
  TTF_CloseFont(font);
  return true;
}

}  // namespace

bool RenderBitmapFont(const std::string& ttfPath, int pixelSize, std::vector<Image16>& glyphs, std::string& error) {
  return RenderFont(ttfPath, pixelSize, false, glyphs, error);
}

bool MakeDemoFonts(std::vector<std::vector<Image16>>& fonts, std::string& error) {
  const struct {
    const char* file;
    int size;
    bool shadow;
  } kFonts[] = {{"DejaVuSans.ttf", 12, false}, {"DejaVuSans-Bold.ttf", 16, true}, {"DejaVuSans.ttf", 14, false},
                {"DejaVuSans-Bold.ttf", 12, false}, {"DejaVuSerif.ttf", 14, false}};
  fonts.clear();
  for (const auto& font : kFonts) {
    fonts.emplace_back();
    if (!RenderFont(std::string(kFontFolder) + font.file, font.size, font.shadow, fonts.back(), error)) return false;
  }
  return true;
}

}  // namespace datawriter
