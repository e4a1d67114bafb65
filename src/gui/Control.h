#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/Coordinate.h"
#include "gui/MessageStack.h"

class GUIHandler;

namespace GUI {

class Container;
class GumpCache;

// The widget code of every control, which the script natives test before they act on one.
enum ControlType : int32_t {
  kTypeImage = 0,
  kTypeBorder = 1,
  kTypeContainer = 3,
  kTypeInputField = 5,
  kTypeLabel = 6,
  kTypeTextbox = 8,
  kTypeButton = 9,
  kTypeImageArt = 10,
  kTypeItemContainer = 11,
  kTypePaperdoll = 12,
  kTypeMultiLabel = 13,
  kTypeScrollbar = 14,
};

// The base of every widget. A control never calls scripts, the game or other controls while it
// reacts to input: it records what happened on its own message stack, and the root's pump (or
// its container's) acts on it. A control is owned by the root or by its container and never
// deletes itself; asking it to close is a message too.
class Control {
 public:
  // Bits of `flags`.
  static constexpr int32_t kMovable = 1;           // follows the mouse while focused and a button is held
  static constexpr int32_t kCloseOnRightPress = 2;
  static constexpr int32_t kFocusOnLeftPress = 4;  // and brings it to the front
  static constexpr int32_t kDefaultFlags = kMovable | kCloseOnRightPress | kFocusOnLeftPress;

  // Handler slots: script function names that the bridges call. Slots 6..9 are the scripts' own.
  enum HandlerSlot { kOnClick = 0, kOnClose = 1, kOnMouseUp = 2, kOnMouseDown = 3, kOnKeyPressed = 4, kOnScroll = 5 };
  static constexpr int kHandlerSlots = 10;
  static constexpr int kTagCount = 5;

  // Installed by the script layer (or the game); called by the pumps with the control. The
  // result is not read.
  using Callback = int (*)(Control* control);

  explicit Control(int32_t type = kTypeImage);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual void SetAlpha(uint8_t alpha) { alpha_ = alpha; }
  // px, py in the parent's coordinates.
  virtual bool ContainsPoint(int32_t px, int32_t py);
  // Non-zero when the control takes the message, so that nothing below it sees the message.
  virtual int HandleMessage(const gui_message* message);
  // Runs the first-draw hook and the fade; every widget calls it before it draws itself.
  virtual void Draw(GumpCache& cache);
  // x, y local to the control.
  virtual bool IsHit(int32_t x, int32_t y) { return true; }
  // The serial of the game object that takes an item dropped at x, y (the parent's coordinates),
  // 0 for none; may also give the drop point inside that object and a character to wear it.
  virtual int32_t GetDropTarget(int32_t x, int32_t y, int32_t* dropX, int32_t* dropY, int32_t* character) { return 0; }
  // Called once, before the first draw.
  virtual void Prepare(GumpCache& cache) {}

  // Slots outside 0..9 are ignored; an empty name empties the slot.
  void SetHandler(int slot, const std::string& name);
  // The name in a slot; empty for an empty slot or one outside 0..9.
  const std::string& GetHandler(int slot) const;

  // Asks the root to close this control in its next pump.
  void Close();
  gui_message MakeEvent(int32_t event) const;
  // Fades the alpha from its current value to `target` over `duration` milliseconds, as the
  // draws go by; a duration of 0 starts nothing.
  void StartFade(uint8_t target, uint32_t duration);

  int32_t GetId() const { return id_; }
  int32_t GetZ() const { return z_; }
  int32_t GetType() const { return type_; }
  bool IsFocused() const { return focused_; }
  uint8_t GetAlpha() const { return alpha_; }
  bool IsFading() const { return fading_; }
  Container* GetParent() const { return parent_; }
  MessageStack& Messages() { return stack_; }

  // Position of the top-left corner in the parent's coordinates (the screen for a top-level
  // control, the container's interior for a child); 0 width or height means not set yet.
  Coordinate x;
  Coordinate y;
  Coordinate width;
  Coordinate height;
  int32_t flags = kDefaultFlags;
  // The container page the control is shown on; 0 shows it on every page.
  int32_t page = 0;
  std::array<int32_t, kTagCount> tags{};
  Callback onClose = nullptr;
  Callback onMouseDown = nullptr;
  Callback onMouseUp = nullptr;

 protected:
  void Push(int32_t type) { stack_.Push({type, id_}); }

 private:
  // The owners give ids, z order, focus and parents, and keep a control that is being closed
  // from being closed a second time by its own close handler.
  friend class ::GUIHandler;
  friend class Container;

  void StepFade();

  MessageStack stack_;
  int32_t z_ = 0;
  int32_t id_ = 0;
  bool focused_ = false;
  uint8_t alpha_ = 255;
  Container* parent_ = nullptr;
  int32_t type_;
  bool fading_ = false;
  uint32_t fadeTarget_ = 0;
  uint32_t fadeStart_ = 0;
  uint32_t fadeDuration_ = 0;
  uint32_t fadeStartTick_ = 0;
  bool firstDrawDone_ = false;
  bool closing_ = false;
  std::array<std::string, kHandlerSlots> handlers_;
};

}  // namespace GUI
