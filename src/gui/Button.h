#pragma once

#include <cstdint>
#include <memory>

#include "gui/Control.h"
#include "gui/Label.h"
#include "gui/gui_message.h"

namespace GUI {

// A push button, check box or radio button drawn from three gumps (normal, under the mouse,
// pressed). A press takes the focus; a release over the button while it is pressed clicks it,
// and dragging onto it with a button held presses it. A click raises a control event for the
// root's pump, or with `direct` calls `onClick` at once. Check boxes and radio buttons show
// their caption beside the image; push buttons never do.
class Button : public Control {
 public:
  enum Kind : int32_t { kPush = 0, kCheckbox = 1, kRadio = 2 };
  enum GumpState { kNormal = 0, kMouseOver = 1, kPressed = 2 };

  Button();
  // A size of 0 takes the gump's at the first draw; until then the button is never hit.
  Button(int32_t x, int32_t y, int32_t width, int32_t height);

  // The gump of the state it is in: for a check box or radio button the pressed one while
  // checked; for a push button the pressed one while pressed, else the mouse-over one while the
  // mouse is over it.
  int32_t GetCurrentGump() const;
  int32_t GetGump(int state) const { return state >= 0 && state < 3 ? gumps_[state] : 0; }
  // States outside 0..2 are ignored.
  void SetGump(int state, int32_t gump);
  // "button", "checkbox" or "radio"; any other word keeps the kind.
  void SetType(const char* word);
  int32_t GetKind() const { return kind_; }
  void SetText(const char* text, uint16_t hue, uint8_t font);
  const Label* GetCaption() const { return caption_.get(); }
  // Checking a radio button unchecks the one of its group that was checked.
  void SetChecked(bool checked);
  bool IsChecked() const { return checked_; }
  // The first checked button of the same group among the siblings (the children of its
  // container, or the top-level controls), in id order; null when none is.
  Button* GetCheckedInGroup() const;
  // Every sibling button of the group is checked exactly when its radio index is `index`.
  void SelectRadioIndex(int32_t index);
  // Pushed on the button's stack at every click when its type is not 0.
  void SetClickMessage(const gui_message& message) { clickMessage_ = message; }
  const gui_message& GetClickMessage() const { return clickMessage_; }
  bool IsPressed() const { return pressed_; }
  bool IsHover() const { return hover_; }

  int HandleMessage(const gui_message* message) override;
  void Draw(GumpCache& cache) override;
  bool IsHit(int32_t x, int32_t y) override;

  // Of server dialogs and scripts; the button never reads them.
  uint16_t pageButton = 0;
  int32_t destinationPage = 0;
  int32_t replyId = 0;
  int32_t reply = 0;
  int32_t group = 0;
  int32_t radioIndex = 0;
  bool direct = false;
  Callback onClick = nullptr;

 private:
  template <typename Visit>
  void ForEachInGroup(Visit visit) const;
  void Click();

  int32_t gumps_[3] = {0, 0, 0};
  bool pressed_ = false;
  bool hover_ = false;
  gui_message clickMessage_;
  bool checked_ = false;
  int32_t kind_ = kPush;
  std::unique_ptr<Label> caption_;
};

}  // namespace GUI
