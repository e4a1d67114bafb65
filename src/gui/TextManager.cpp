/*
 * Both measurements go through one helper, which looks the number up among the TrueType fonts
 * first and the bitmap fonts second. A number known to both is therefore measured as TrueType, and
 * one known to neither leaves the size at 0 x 0.
 */
#include "gui/TextManager.h"

#include "gui/BitmapText.h"
#include "gui/TrueTypeText.h"
#include "loaders/FontLoader.h"

namespace GUI {

namespace {

struct TextSize {
  int32_t width = 0;
  int32_t height = 0;
};

TextSize MeasureText(const char* text, uint16_t font, bool translate) {
  TextSize size;
  if (TTF_Font* ttf = TrueTypeFont(font)) {
    MeasureTrueTypeText(ttf, TranslateText(text, translate), size.width, size.height);
  } else if (const FontEntry* entry = pFontLoader.GetFont(font)) {
    const BitmapTextLayout layout = LayOutBitmapText(*entry, text, 0);
    size.width = layout.width;
    size.height = layout.height;
  }
  return size;
}

}  // namespace

int32_t cTextManager::GetTextWidth(const char* text, uint16_t font, bool translate) {
  return MeasureText(text, font, translate).width;
}

uint8_t cTextManager::GetTextHeight(const char* text, uint16_t font, bool translate) {
  // Heights wrap at 256: 300 comes back as 44.
  return uint8_t(MeasureText(text, font, translate).height);
}

}  // namespace GUI
