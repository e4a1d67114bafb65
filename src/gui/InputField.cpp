/*
 * Edits a text with the keyboard and draws it with a caret, scrolled sideways when it is wider
 * than the field. The caret is a byte index into text_, from which UpdateCaret derives the pixel
 * position and the scroll offset. An edit rebuilds the rendered element first, because the scroll
 * depends on its width. The setters for width, hue, font and password character just clear built_,
 * and the next Draw catches up. A character may take two bytes, so steps left and right are
 * corrected to stay off the second one.
 */
#include "gui/InputField.h"

#include <SDL_keysym.h>

#include <algorithm>
#include <vector>

#include "gui/TextManager.h"
#include "gui/TexturedQuad.h"
#include "loaders/FontLoader.h"
#include "platform/LeadByte.h"
#include "renderer/Texture.h"

namespace GUI {

namespace {

constexpr int32_t kCaretWidth = 2;
constexpr uint32_t kCaretColour = 0x7FFFFFFF;  // white at half alpha

bool IsPrintable(int32_t key) { return key >= 32 && key <= 126; }

}  // namespace

InputField::InputField(int32_t x, int32_t y, int32_t width, int32_t height, const char* text, uint16_t hue,
                       uint16_t font, uint8_t passwordChar)
    : Control(kTypeInputField), fieldWidth_(width), fieldHeight_(height), hue_(hue), font_(font),
      passwordChar_(passwordChar) {
  this->x = x;
  this->y = y;
  flags = kFocusOnLeftPress;
  if (fieldHeight_ == 0) {
    const FontEntry* entry = pFontLoader.GetFont(font);
    fieldHeight_ = entry ? entry->maxHeight : 0;
  }
  SetText(text, true);
}

void InputField::Prepare(GumpCache&) {
  // One colour, so a caret texture lower than the field is stretched to it; GL takes none
  // higher than its largest texture.
  const int32_t height = std::min<int32_t>(fieldHeight_, MaxTextureSize());
  if (height < 1) return;
  std::vector<uint32_t> pixels(size_t(kCaretWidth) * size_t(height), kCaretColour);
  caretTexture_ = TextureRef::Adopt(new Texture());
  if (!caretTexture_->LoadFromData(pixels.data(), kCaretWidth, height, 32, GL_NEAREST, false)) {
    caretTexture_ = TextureRef();
  }
}

void InputField::SetText(const char* text, bool caretToEnd) {
  text_ = text ? text : "";
  if (caretToEnd) caret_ = int32_t(text_.size());
  TextChanged();
}

void InputField::TextChanged() {
  RebuildElement();
  // A shorter text may leave the caret past the end, where the next insert would throw.
  caret_ = std::min(caret_, int32_t(text_.size()));
  UpdateCaret();
}

void InputField::Rebuild() {
  RebuildElement();
  UpdateCaret();
  built_ = true;
}

void InputField::SetFieldWidth(int32_t width) {
  fieldWidth_ = width;
  built_ = false;
}

void InputField::SetHue(uint16_t hue) {
  hue_ = hue;
  built_ = false;
}

void InputField::SetFont(uint16_t font) {
  font_ = font;
  built_ = false;
}

void InputField::SetPasswordChar(uint8_t passwordChar) {
  passwordChar_ = passwordChar;
  built_ = false;
}

std::string InputField::DisplayedText() const {
  // One mask character per byte, so the caret index fits the masked text as well.
  return passwordChar_ ? std::string(text_.size(), char(passwordChar_)) : text_;
}

void InputField::RebuildElement() {
  element_ = cTextElement();
  element_.Create(DisplayedText().c_str(), hue_, false, font_);
}

bool InputField::ContainsPoint(int32_t px, int32_t py) {
  return x <= px && px <= x + fieldWidth_ && y <= py && py <= y + fieldHeight_;
}

int InputField::HandleMessage(const gui_message* message) {
  if (message && message->type == gui_message::kKey && IsFocused()) return HandleKey(message->a1 & 0xFFFF);
  return Control::HandleMessage(message);
}

int InputField::HandleKey(int32_t key) {
  if (IsPrintable(key)) {
    text_.insert(size_t(caret_), 1, char(key));
    ++caret_;
    TextChanged();
  } else if (key == SDLK_BACKSPACE) {
    if (caret_ > 0) {
      --caret_;
      // For 'A' and a two-byte character with the caret at 3, the step gives 2, the correction 1,
      // and the delete then removes both bytes.
      AdjustCaret(-1);
      DeleteAtCaret();
    }
  } else if (key == SDLK_DELETE) {
    DeleteAtCaret();
  } else if (key == SDLK_LEFT && !ignoreCursorKeys_) {
    if (caret_ > 0) {
      --caret_;
      AdjustCaret(-1);
      UpdateCaret();
    }
  } else if (key == SDLK_RIGHT && !ignoreCursorKeys_) {
    if (caret_ < int32_t(text_.size())) {
      ++caret_;
      AdjustCaret(1);
      UpdateCaret();
    }
  } else if (key == SDLK_HOME || key == SDLK_END) {
    caret_ = key == SDLK_HOME ? 0 : int32_t(text_.size());
    UpdateCaret();
  } else {
    // Keys not handled above, and the arrows when ignoreCursorKeys_ is set, go to the callback;
    // without one the key counts as not taken.
    if (!onKey) return 0;
    onKey(this, key);
  }
  return 1;
}

void InputField::AdjustCaret(int direction) {
  const int32_t length = int32_t(text_.size());
  caret_ = std::clamp(caret_, 0, length);
  if (caret_ >= length) return;
  int32_t leads = 0;
  while (caret_ - leads > 0 && Platform::IsLeadByte(uint8_t(text_[size_t(caret_ - leads - 1)]))) ++leads;
  // A second byte may itself look like a lead byte, so the whole run before the caret is counted.
  // An odd count means the caret is inside a character; an even one means the run is complete
  // pairs.
  if (leads % 2 == 1) caret_ += direction;
}

void InputField::DeleteAtCaret() {
  const size_t at = size_t(caret_);
  if (at >= text_.size()) return;
  // A lead byte at the very end of the text has no second byte to take along.
  const size_t count = Platform::IsLeadByte(uint8_t(text_[at])) && at + 1 < text_.size() ? 2 : 1;
  text_.erase(at, count);
  TextChanged();
}

void InputField::UpdateCaret() {
  if (caret_ == 0) {
    caretX_ = x;
    scroll_ = 0;
    return;
  }
  const int32_t w = cTextManager::GetTextWidth(DisplayedText().substr(0, size_t(caret_)).c_str(), font_, false) - 1;
  if (element_.width <= fieldWidth_) {
    scroll_ = 0;
    caretX_ = x + w;
    return;
  }
  if (w < scroll_) {
    scroll_ = w + 1;
  } else if (w >= fieldWidth_ && (element_.width - scroll_ < fieldWidth_ || w - fieldWidth_ + 1 > scroll_)) {
    // Puts the caret on the field's last pixel column: with a field of 100, a text of 150 and w =
    // 120, the scroll becomes 21 and the caret x + 99. The first condition also pulls the text
    // back when, after a deletion, its scrolled rest no longer fills the field.
    scroll_ = w - fieldWidth_ + 1;
  }
  caretX_ = x - scroll_ + w;
}

void InputField::Draw(GumpCache& cache) {
  Control::Draw(cache);
  if (!built_) Rebuild();
  element_.Draw(fieldWidth_, x, y + fieldHeight_ - element_.height, 0, scroll_);
  // The caret is inset one pixel at top and bottom, so a field of height 2 or less has no room for
  // it.
  if (IsFocused() && fieldHeight_ > 2) {
    DrawTexture(caretTexture_.Get(), caretX_, y + 1, kCaretWidth, fieldHeight_ - 2, 255, false);
  }
}

}  // namespace GUI
