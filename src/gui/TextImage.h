#pragma once

#include <memory>
#include <string>

namespace GUI {

// One text rendered once and drawn as often as wanted. The overhead texts of characters hold
// one each; the text renderer makes them.
class TextImage {
 public:
  virtual ~TextImage() = default;

  // The rendered text's size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Draws the text with its top-left corner at the window pixel (x, y), y growing downward, in
  // the colour the caller set.
  virtual void Draw(int x, int y) const = 0;
};

// Renders a text in a hue (100: none) with a font.
using TextImageMaker = std::unique_ptr<TextImage> (*)(const std::string& text, int hue, int font);

}  // namespace GUI

// The text renderer's maker; null while texts cannot be rendered, and then they take no room
// and draw nothing.
extern GUI::TextImageMaker pMakeTextImage;
