#pragma once

#include <cstdint>
#include <string>

#include "gui/Control.h"
#include "gui/TextElement.h"
#include "renderer/TextureRef.h"

namespace GUI {

// A one-line text entry: the login name and password, the chat line, the text entries of
// server dialogs. It holds bytes of the locale's character set and a caret that never stands
// inside a two-byte character, inserts printable characters, scrolls a text wider than the
// field, can show one password character per byte, and hands every key it does not use itself
// to `onKey` at once. Its text is never logged: the password is typed here.
class InputField : public Control {
 public:
  // Called with the field and the key code of a key the field does not use; the result is not
  // read. It runs scripts, which may delete the field: the field touches nothing of itself after.
  using KeyCallback = int (*)(InputField* field, int32_t key);

  // A height of 0 is the bitmap font's height. The caret starts at the end of the text.
  InputField(int32_t x, int32_t y, int32_t width, int32_t height, const char* text, uint16_t hue, uint16_t font,
             uint8_t passwordChar);

  // Null is an empty text. A caret that is not moved to the end stays where it was, or at the
  // end of a shorter text.
  void SetText(const char* text, bool caretToEnd);
  const std::string& GetText() const { return text_; }
  // Makes the text image again and places the caret.
  void Rebuild();
  // The setters below mark the text image for the next draw to make again.
  void SetFieldWidth(int32_t width);
  void SetHue(uint16_t hue);
  void SetFont(uint16_t font);
  void SetPasswordChar(uint8_t passwordChar);
  void SetIgnoreCursorKeys(bool ignore) { ignoreCursorKeys_ = ignore; }

  int32_t GetFieldWidth() const { return fieldWidth_; }
  int32_t GetFieldHeight() const { return fieldHeight_; }
  uint16_t GetHue() const { return hue_; }
  uint16_t GetFont() const { return font_; }
  uint8_t GetPasswordChar() const { return passwordChar_; }
  bool GetIgnoreCursorKeys() const { return ignoreCursorKeys_; }
  int32_t GetCaret() const { return caret_; }
  int32_t GetCaretX() const { return caretX_; }
  int32_t GetScroll() const { return scroll_; }
  // The text image, as the last Rebuild made it.
  const cTextElement& GetElement() const { return element_; }

  // Both edges of the field belong to it.
  bool ContainsPoint(int32_t px, int32_t py) override;
  int HandleMessage(const gui_message* message) override;
  void Draw(GumpCache& cache) override;
  void Prepare(GumpCache& cache) override;

  KeyCallback onKey = nullptr;

 private:
  // 1 when the field uses the key itself.
  int HandleKey(int32_t key);
  // The text image and the caret after the text changed.
  void TextChanged();
  std::string DisplayedText() const;
  void RebuildElement();
  void UpdateCaret();
  // Keeps the caret within the text and off the second byte of a character, moving it on in
  // the direction it came from (-1 or 1).
  void AdjustCaret(int direction);
  void DeleteAtCaret();

  // Held like the control's own position and size, which they are added to.
  Coordinate fieldWidth_;
  Coordinate fieldHeight_;
  uint16_t hue_;
  uint16_t font_;
  bool built_ = false;
  std::string text_;
  cTextElement element_;
  int32_t scroll_ = 0;
  uint8_t passwordChar_;
  bool ignoreCursorKeys_ = false;
  int32_t caret_ = 0;
  TextureRef caretTexture_;
  int32_t caretX_ = 0;
};

}  // namespace GUI
