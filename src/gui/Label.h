#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/Control.h"
#include "gui/TextElement.h"

namespace GUI {

// One text on screen, aligned left, centred or right on its position, optionally cut to a
// width or wrapped onto more lines, optionally fading out at the end of a lifetime and drawn in
// a colour of its own instead of its hue. It is hit only over its first line and takes no
// focus, never moves and never closes by itself.
class Label : public Control {
 public:
  enum Align : int32_t { kLeft = 0, kCentre = 1, kRight = 2 };

  Label(const char* text, int32_t x, int32_t y, uint16_t hue, uint8_t font);

  void SetText(const char* text);
  void SetHue(uint16_t hue);
  void SetFont(uint8_t font);
  // 1 and 2 are kept, anything else is left alignment.
  void SetAlign(int32_t align);
  // From now on the text is built white and drawn in this colour (channels 0..1).
  void SetColour(float red, float green, float blue);
  // Milliseconds from its making after which the label is no longer drawn; 0 never.
  void SetLifetime(uint32_t lifetime) { lifetime_ = lifetime; }
  // Makes the text image again from the text, the hue and the font; the wrapped lines stay.
  void Rebuild();
  // Shortens the text to about `width` pixels, by the average width of its characters.
  void Crop(int32_t width);
  // Keeps about `width` pixels of the text on the label's line and puts the rest on lines of
  // that many characters below it; returns the text's width divided by `width`. An empty text
  // or a width below 1 changes nothing and gives 0.
  int32_t Wrap(int32_t width);

  bool ContainsPoint(int32_t px, int32_t py) override;
  void Draw(GumpCache& cache) override;

  const std::string& GetText() const { return text_; }
  uint16_t GetHue() const { return hue_; }
  uint8_t GetFont() const { return font_; }
  int32_t GetAlign() const { return align_; }
  uint32_t GetLifetime() const { return lifetime_; }
  uint32_t GetCreatedTick() const { return createdTick_; }
  bool IsWrapped() const { return wrapped_; }
  // The text image (of the first line when wrapped) and those of the lines below it.
  const cTextElement& GetElement() const { return element_; }
  const std::vector<cTextElement>& GetLines() const { return lines_; }

 private:
  // The hue the text is built in: none while a colour of its own is set.
  uint16_t BuildHue() const { return colourOverride_ ? 0 : hue_; }
  int32_t AlignedX(int32_t textWidth) const;
  void ApplyLifetimeFade() const;

  std::string text_;
  uint16_t hue_;
  uint8_t font_;
  uint32_t lifetime_ = 0;
  uint32_t createdTick_;
  int32_t align_ = kLeft;
  bool colourOverride_ = false;
  float red_ = 1;
  float green_ = 1;
  float blue_ = 1;
  int32_t style_ = 0;
  bool wrapped_ = false;
  cTextElement element_;
  std::vector<cTextElement> lines_;
};

}  // namespace GUI
