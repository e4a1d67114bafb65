/*
 * Carries a button from input to picture: HandleMessage turns mouse messages into pressed_ and
 * hover_, a release may lead to Click, and GetCurrentGump picks the gump that Draw and IsHit use.
 * Radio buttons share no group object; ForEachInGroup finds them among the siblings by their group
 * number.
 */
#include "gui/Button.h"

#include <cstring>

#include "gui/Container.h"
#include "gui/GUIHandler.h"
#include "gui/GumpCache.h"
#include "gui/TexturedQuad.h"
#include "renderer/Texture.h"

namespace GUI {

namespace {

constexpr int32_t kCaptionGap = 10;

}  // namespace

Button::Button() : Control(kTypeButton) { flags = 0; }

Button::Button(int32_t x, int32_t y, int32_t width, int32_t height) : Button() {
  this->x = x;
  this->y = y;
  this->width = width;
  this->height = height;
}

int32_t Button::GetCurrentGump() const {
  if (kind_ != kPush) return gumps_[checked_ ? kPressed : kNormal];
  if (pressed_) return gumps_[kPressed];
  return gumps_[hover_ ? kMouseOver : kNormal];
}

void Button::SetGump(int state, int32_t gump) {
  if (state >= 0 && state < 3) gumps_[state] = gump;
}

void Button::SetType(const char* word) {
  if (!word) return;
  if (strcmp(word, "button") == 0) kind_ = kPush;
  if (strcmp(word, "checkbox") == 0) kind_ = kCheckbox;
  if (strcmp(word, "radio") == 0) kind_ = kRadio;
}

void Button::SetText(const char* text, uint16_t hue, uint8_t font) {
  caption_ = std::make_unique<Label>(text, 0, 0, hue, font);
}

template <typename Visit>
void Button::ForEachInGroup(Visit visit) const {
  const std::map<int32_t, Control*>& siblings = GetParent() ? GetParent()->Children() : pGUIHandler.Controls();
  for (const auto& entry : siblings) {
    // The type must be checked before the cast, since siblings can be any control. The kind is not
    // checked, so push buttons with the same group number are visited too.
    if (entry.second->GetType() != kTypeButton) continue;
    auto* button = static_cast<Button*>(entry.second);
    if (button->group == group) visit(*button);
  }
}

Button* Button::GetCheckedInGroup() const {
  Button* found = nullptr;
  ForEachInGroup([&found](Button& button) {
    if (!found && button.checked_) found = &button;
  });
  return found;
}

void Button::SetChecked(bool checked) {
  if (checked == checked_) return;
  if (checked && kind_ == kRadio) {
    // checked_ is still false here, so the search cannot find this button itself.
    if (Button* other = GetCheckedInGroup()) other->checked_ = false;
  }
  checked_ = checked;
}

void Button::SelectRadioIndex(int32_t index) {
  ForEachInGroup([index](Button& button) { button.checked_ = button.radioIndex == index; });
}

void Button::Click() {
  if (clickMessage_.type != 0) Messages().Push(clickMessage_);
  if (direct) {
    // The callback runs before the state changes: a check box being switched on still reads as
    // unchecked in it. Members are used afterwards, so the button must outlive the call.
    if (onClick) onClick(this);
  } else {
    Messages().Push(MakeEvent(gui_message::kClick));
  }
  pressed_ = hover_ = false;
  if (kind_ == kCheckbox) checked_ = !checked_;
  if (kind_ == kRadio) SetChecked(true);
}

int Button::HandleMessage(const gui_message* message) {
  if (!message) return 0;
  // The type is tested first because a1 and a2 are not coordinates in every message.
  const bool inside = message->type >= gui_message::kMouseDown && message->type <= gui_message::kMouseMotion &&
                      Control::ContainsPoint(message->a1, message->a2);
  switch (message->type) {
    case gui_message::kMouseDown:
      if (inside) {
        pressed_ = true;
        if (!IsFocused()) Push(gui_message::kFocus);
        return 1;
      }
      if (IsFocused()) Push(gui_message::kReleaseFocus);
      return 0;
    case gui_message::kMouseUp:
      if (inside && pressed_) {
        Click();
        return 1;
      }
      pressed_ = hover_ = false;
      return 0;
    case gui_message::kMouseMotion:
      if (inside) {
        // Leaving the button clears pressed_; coming back with the mouse button held sets it
        // again, so a release there still clicks.
        if (message->a5 != 0) pressed_ = true;
        hover_ = true;
        return 1;
      }
      pressed_ = hover_ = false;
      return 0;
    default:
      Control::HandleMessage(message);
      return 0;
  }
}

void Button::Draw(GumpCache& cache) {
  Control::Draw(cache);
  const Texture* texture = cache.GetGumpTexture(GetCurrentGump());
  // One zero replaces both sizes: 50 x 0 with an image of 80 x 20 becomes 80 x 20.
  if (texture && (width == 0 || height == 0)) {
    width = texture->GetImageWidth();
    height = texture->GetImageHeight();
  }
  if (texture) DrawTexture(texture, x, y, texture->GetWidth(), texture->GetHeight(), GetAlpha(), false);
  if (kind_ != kPush && caption_) {
    // Placed anew at each draw, so the caption follows the button: at x 100 with an image 20 wide
    // it starts at 130.
    caption_->x = x + (texture ? texture->GetImageWidth() : 0) + kCaptionGap;
    caption_->y = y;
    caption_->Draw(cache);
  }
}

bool Button::IsHit(int32_t x, int32_t y) {
  // The parameters hide the control's own position and are offsets from its corner.
  if (width > 0 && height > 0) return x < width && y < height;
  return IsImageHit(pGumpCache.GetGumpTexture(GetCurrentGump()), x, y);
}

}  // namespace GUI
