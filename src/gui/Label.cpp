/*
 * Keeps a text as a ready-made image and draws it through OpenGL. Changes of text, hue or font go
 * through Rebuild, so that element_ matches them, while alignment is worked out only in Draw. Crop
 * and Wrap measure element_ to guess how many bytes fit; Wrap leaves the start in text_ and keeps
 * the rest only as images in lines_.
 */
#include "gui/Label.h"

#include <GL/gl.h>

#include <algorithm>

#include "Ticks.h"

namespace GUI {

namespace {

// The average width of one of the text's bytes in its image, at least 1.
int32_t WidthPerCharacter(int32_t textWidth, size_t length) {
  // The length must not be 0. The floor of 1 keeps callers, which divide by the result, from
  // dividing by zero when the image is narrower than its byte count.
  return std::max<int32_t>(1, textWidth / int32_t(length));
}

}  // namespace

Label::Label(const char* text, int32_t x, int32_t y, uint16_t hue, uint8_t font)
    : Control(kTypeLabel), text_(text ? text : ""), hue_(hue), font_(font), createdTick_(GetTicks()) {
  this->x = x;
  this->y = y;
  flags = 0;
  Rebuild();
}

void Label::SetText(const char* text) {
  text_ = text ? text : "";
  Rebuild();
}

void Label::SetHue(uint16_t hue) {
  hue_ = hue;
  Rebuild();
}

void Label::SetFont(uint8_t font) {
  font_ = font;
  Rebuild();
}

void Label::SetAlign(int32_t align) { align_ = align == kCentre || align == kRight ? align : kLeft; }

void Label::SetColour(float red, float green, float blue) {
  red_ = red;
  green_ = green;
  blue_ = blue;
  // A text already built without a hue needs no new image. The flag is set before Rebuild because
  // BuildHue reads it.
  const bool rebuild = !colourOverride_ && hue_ != 0;
  colourOverride_ = true;
  if (rebuild) Rebuild();
}

void Label::Rebuild() {
  element_ = cTextElement(style_);
  element_.Create(text_.c_str(), BuildHue(), true, font_);
}

void Label::Crop(int32_t width) {
  const size_t length = text_.size();
  if (length == 0 || element_.width <= width) return;
  const int32_t per = WidthPerCharacter(element_.width, length);
  // A negative width keeps nothing rather than a negative count.
  text_.resize(size_t(std::clamp<int32_t>(width / per, 0, int32_t(length))));
  Rebuild();
}

int32_t Label::Wrap(int32_t width) {
  const size_t length = text_.size();
  if (length == 0 || width < 1) return 0;
  wrapped_ = true;
  const int32_t textWidth = element_.width;
  // Measured before Crop, which replaces both text_ and element_. Ten bytes 100 pixels wide in a
  // width of 35 give 3 bytes a line: Crop keeps 3, the loop makes pieces of 3, 3 and 1, and the
  // result is 2.
  const size_t chars = size_t(std::max<int32_t>(1, width / WidthPerCharacter(textWidth, length)));
  const std::string whole = text_;
  Crop(width);
  if (chars < length) {
    // Pieces of chars bytes each, the last one taking what is left, empty when nothing is.
    for (size_t pos = chars;; pos += chars) {
      const bool rest = length - pos < chars;
      cTextElement line(style_);
      line.Create(whole.substr(pos, rest ? std::string::npos : chars).c_str(), BuildHue(), true, font_);
      lines_.push_back(std::move(line));
      if (rest) break;
    }
  }
  return textWidth / width;
}

bool Label::ContainsPoint(int32_t px, int32_t py) {
  return x <= px && px < x + element_.width && y <= py && py < y + element_.height;
}

int32_t Label::AlignedX(int32_t textWidth) const {
  switch (align_) {
    case kCentre:
      return x - textWidth / 2;
    case kRight:
      return x - textWidth;
    default:
      return x;
  }
}

void Label::ApplyLifetimeFade() const {
  if (lifetime_ == 0) return;
  // Fully visible for three quarters of the lifetime, then fading out over the last quarter.
  const double past = double(GetTicks() - createdTick_) - 0.75 * lifetime_;
  if (past <= 0) return;
  // With a lifetime of 4000, an age of 3500 gives past 500 and left 0.5.
  const double left = 1 - past / (0.25 * lifetime_);
  if (left < 0) {
    glColor4f(1, 1, 1, 0);
  } else if (left != 1) {
    glColor4f(1, 1, 1, float(left));
  }
}

void Label::Draw(GumpCache& cache) {
  Control::Draw(cache);
  ApplyLifetimeFade();
  if (colourOverride_) glColor4f(red_, green_, blue_, 1);
  element_.Draw(0, AlignedX(element_.width), y, 0, 0);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const cTextElement& line = lines_[i];
    line.Draw(0, AlignedX(line.width), y + int32_t(i + 1) * line.height, 0, 0);
  }
  // The current colour is OpenGL state and would otherwise tint whatever is drawn next.
  glColor4f(1, 1, 1, 1);
}

}  // namespace GUI
