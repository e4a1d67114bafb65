#pragma once

#include <cstdint>

namespace GUI {

// The measure of texts. The game makes it when it starts and deletes it when it stops, and the
// natives that measure text ask whether it exists; the text elements belong to their widgets.
class cTextManager {
 public:
  cTextManager() = default;
  virtual ~cTextManager() = default;
  cTextManager(const cTextManager&) = delete;
  cTextManager& operator=(const cTextManager&) = delete;

  // What a text element of the text would measure in the font (translated when asked), without
  // rendering it; 0 for an empty text and an unknown font. A bitmap text is measured whole,
  // however wide: the width is what it needs, not what a texture can hold.
  static int32_t GetTextWidth(const char* text, uint16_t font, bool translate);
  // The same for the height, cut to its low 8 bits.
  static uint8_t GetTextHeight(const char* text, uint16_t font, bool translate);
};

}  // namespace GUI

// Made by Game::Init, deleted by Game::DeInit; null in between.
extern GUI::cTextManager* pTextManager;
