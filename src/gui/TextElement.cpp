/*
 * Renders a text into a pixel buffer with a TrueType or a bitmap font, uploads it, and draws all
 * or part of it as one quad. Create drops the old texture first, so every early return leaves the
 * element without an image, and Draw then does nothing.
 */
#include "gui/TextElement.h"

#include <GL/gl.h>

#include "gui/BitmapText.h"
#include "gui/TexturedQuad.h"
#include "gui/TrueTypeText.h"
#include "loaders/FontLoader.h"
#include "loaders/HueLoader.h"
#include "loaders/PixelImage.h"

namespace GUI {

namespace {

// The brightest colour of a hue, or white.
SDL_Color TextColour(int32_t hue) {
  const HueEntry* entry = pHueLoader.GetHue(hue);
  if (!entry) return {255, 255, 255, 0};
  // The low byte is red: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
  const uint32_t rgba = entry->colors[31];
  return {uint8_t(rgba), uint8_t(rgba >> 8), uint8_t(rgba >> 16), 0};
}

// The buffer as a mipmapped texture; none when the upload fails.
TextureRef Upload(const PixelImage& pixels) {
  TextureRef texture = TextureRef::Adopt(pixels.Upload(GL_LINEAR, false));
  return texture->GetWidth() > 0 ? texture : TextureRef();
}

}  // namespace

void cTextElement::Create(const char* text, int32_t hue, bool translate, uint16_t font) {
  texture_ = TextureRef();
  // Bits above the low 16 are dropped, so 0x10005 means hue 5.
  hue &= 0xFFFF;
  PixelImage pixels;
  if (TTF_Font* trueType = TrueTypeFont(font)) {
    SetTrueTypeStyle(trueType, style);
    if (!RenderTrueTypeText(trueType, TranslateText(text, translate), TextColour(hue), MaxTextureSize(), pixels)) {
      return;
    }
  } else {
    const FontEntry* bitmap = pFontLoader.GetFont(font);
    if (!bitmap) return;
    // No texture is wider than GL takes: glyphs beyond that are left out.
    const int32_t limit = MaxTextureSize();
    const BitmapTextLayout layout = LayOutBitmapText(*bitmap, text, limit);
    // Set before the limit is tested, so the element has the layout's size even when no texture
    // can be made.
    width = layout.width;
    height = layout.height;
    if (limit <= 0) return;
    PaintBitmapText(*bitmap, pHueLoader.GetHue(hue), text, layout, pixels);
  }
  width = pixels.imageWidth;
  height = pixels.imageHeight;
  texture_ = Upload(pixels);
}

std::unique_ptr<TextImage> MakeTextImage(const std::string& text, int, int font) {
  auto element = std::make_unique<cTextElement>();
  element->Create(text.c_str(), 0, false, uint16_t(font));
  return element;
}

void cTextElement::Draw(int32_t width, int32_t x, int32_t y, int32_t height, int32_t offset) const {
  if (!texture_) return;
  const int32_t textureWidth = texture_->GetWidth();
  const int32_t textureHeight = texture_->GetHeight();
  if (width == 0) width = textureWidth;
  if (height == 0) height = textureHeight;
  if (width > this->width) width = this->width;
  if (width <= 0 || height <= 0) return;
  // The offset counts only when less than the whole text is drawn. For a text 100 wide in a
  // texture 128 wide, width 32 at offset 64 spans 0.5 to 0.75; width 0 becomes 128, is cut to 100
  // and spans 0 to about 0.78.
  const float s0 = width < this->width ? float(offset) / float(textureWidth) : 0.0f;
  const float s1 = s0 + float(width) / float(textureWidth);
  DrawTextureRegion(*texture_.Get(), x, y, width, height, s0, s1, float(height) / float(textureHeight), false);
}

}  // namespace GUI
