#include "gui/TrueTypeText.h"

#include <libintl.h>

#include <cstring>
#include <memory>
#include <vector>

#include "SDLScreen.h"
#include "UnicodeText.h"
#include "loaders/PixelImage.h"
#include "renderer/SurfacePixels.h"

namespace GUI {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// The text in host-order UCS-2, converted from the locale's character set: every text the
// program holds is local text. Null when nothing of it converts.
std::unique_ptr<cUnicodeText> ToUnicode(const char* text) {
  if (!text || !*text) return nullptr;
  auto unicode = std::make_unique<cUnicodeText>();
  unicode->SetLocal(text, 0, true, "");
  if (unicode->Unicode()[0] == 0) return nullptr;
  return unicode;
}

}  // namespace

TTF_Font* TrueTypeFont(uint16_t font) { return pSDLScreen ? pSDLScreen->GetFont(font) : nullptr; }

const char* TranslateText(const char* text, bool translate) {
  if (!text) return "";
  return translate && *text ? gettext(text) : text;
}

bool RenderTrueTypeText(TTF_Font* font, const char* text, SDL_Color colour, int32_t limit, PixelImage& out) {
  std::unique_ptr<cUnicodeText> unicode = ToUnicode(text);
  if (!unicode) return false;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> rendered(TTF_RenderUNICODE_Blended(font, unicode->Unicode(), colour));
  if (!rendered || rendered->format->BitsPerPixel != 32) return false;
  const int width = PowerOfTwoAtLeast(rendered->w, 1);
  const int height = PowerOfTwoAtLeast(rendered->h, 1);
  if (width > limit || height > limit) return false;
  // The rendered pixels are copied, not blitted: SDL 1.2 blends a blit from a surface with
  // alpha instead of copying the alpha.
  const std::vector<uint8_t> rgba = RGBAFromSurface32(rendered.get());
  out.Allocate(width, height);
  out.imageWidth = rendered->w;
  out.imageHeight = rendered->h;
  for (int y = 0; y < rendered->h; ++y) {
    memcpy(&out.At(0, y), &rgba[size_t(y) * size_t(rendered->w) * 4], size_t(rendered->w) * 4);
  }
  return true;
}

void MeasureTrueTypeText(TTF_Font* font, const char* text, int32_t& width, int32_t& height) {
  width = height = 0;
  std::unique_ptr<cUnicodeText> unicode = ToUnicode(text);
  int w = 0, h = 0;
  if (unicode && TTF_SizeUNICODE(font, unicode->Unicode(), &w, &h) == 0) {
    width = w;
    height = h;
  }
}

void SetTrueTypeStyle(TTF_Font* font, int32_t style) {
  if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
}

}  // namespace GUI
