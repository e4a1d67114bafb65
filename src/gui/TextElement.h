#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/TextImage.h"
#include "renderer/TextureRef.h"

namespace GUI {

// One text rendered once into a texture, with its size in pixels, and drawn as one quad. A
// font number names a TrueType font of the window when it has one, else the bitmap font of
// that number in the game's font file. Labels, input fields, buttons and overhead texts each
// own the elements of their texts and make them again when the text, hue or font changes.
class cTextElement : public TextImage {
 public:
  // TrueType style bits.
  static constexpr int32_t kBold = 1;
  static constexpr int32_t kItalic = 2;
  static constexpr int32_t kUnderline = 4;

  explicit cTextElement(int32_t style = 0) : style(style) {}
  ~cTextElement() override = default;
  cTextElement(cTextElement&&) = default;
  cTextElement& operator=(cTextElement&&) = default;

  // Renders the text in the font, in a hue (none when its low 16 bits are 0), translated through
  // the message catalogue when asked (bitmap fonts are never translated). On an unknown font or
  // a rendering that fails the element is left without an image and keeps its size.
  void Create(const char* text, int32_t hue, bool translate, uint16_t font);
  // Draws the text's top-left corner at x, y in the current colour. A width of 0 draws the whole
  // text, a smaller one the part from `offset` pixels on; a height of 0 is the texture's.
  void Draw(int32_t width, int32_t x, int32_t y, int32_t height, int32_t offset) const;

  // As an overhead text draws it: whole.
  int Width() const override { return width; }
  int Height() const override { return height; }
  void Draw(int x, int y) const override { Draw(0, x, y, 0, 0); }

  bool HasImage() const { return static_cast<bool>(texture_); }
  // The size of the texture, a power of two in each direction; 0 without an image.
  int32_t TextureWidth() const { return texture_ ? texture_->GetWidth() : 0; }
  int32_t TextureHeight() const { return texture_ ? texture_->GetHeight() : 0; }

  int32_t width = 0;   // the rendered text in pixels
  int32_t height = 0;
  int32_t style = 0;

 private:
  TextureRef texture_;
};

// The text of a character's overhead text, rendered white in the font (the hue tints it when it
// is drawn) and never translated: it comes from the server.
std::unique_ptr<TextImage> MakeTextImage(const std::string& text, int hue, int font);

}  // namespace GUI
