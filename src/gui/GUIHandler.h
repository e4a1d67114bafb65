#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "gui/Control.h"
#include "gui/Graveyard.h"
#include "gui/MessageStack.h"
#include "renderer/TextureRef.h"

// The root of all controls. It owns the top-level controls, gives out their ids and drawing
// order, keeps the keyboard focus and a default focus, offers raw input to the controls from
// the top down, and once per game step pumps the messages the controls raised into focus
// changes, closes, timers and calls of their callbacks. It also keeps the state of an item
// being dragged and answers where it would be dropped.
class GUIHandler {
 public:
  // The images the root draws itself. The renderer fills the four cursors; the game object the
  // image of an item dragged over the GUI.
  enum TextureSlot { kWarCursor = 0, kWarTargetCursor = 1, kCursor = 2, kTargetCursor = 3, kDragImage = 9 };
  static constexpr int kTextureSlots = 10;

  // Called with the item serial and its graphic when an item view starts a drag.
  using ItemDragCallback = void (*)(int32_t serial, uint16_t graphic);
  // Called with the item serial and 1 for a double click, 0 for a single one.
  using ItemClickCallback = void (*)(int32_t serial, int32_t doubleClick);
  // True while the game waits for a target, which shows the target cursor.
  using TargetCursorQuery = bool (*)();

  // Leaves the controls alone: they go in Reset, at shut-down, while the GL context exists.
  GUIHandler() = default;
  GUIHandler(const GUIHandler&) = delete;
  GUIHandler& operator=(const GUIHandler&) = delete;

  // Gives the control the next id and the next z and takes ownership of it; null is ignored.
  void AddControl(GUI::Control* control);
  // Runs the control's close callback, then lets it go; the focus passes to the default focus.
  void CloseControl(int32_t id);
  // Lets every top-level control go without its close callback. Focus ids stay as they are.
  void DeleteControls();
  // Back to the state at construction: no controls, no timers, no messages, no cached gumps.
  void Reset();
  void SetFocus(int32_t id);
  void ReleaseFocus(int32_t id);
  void SetDefaultFocus(GUI::Control* control);
  void BringToFront(int32_t id);
  // Queues a copy for the next pump; null is ignored.
  void PostMessage(const gui_message* message);
  // Offers a message to the top-level controls from the top down; 1 when one took it.
  int HandleMessage(const gui_message* message);
  void ProcessMessages();
  // The next top-level control of the iteration in id order; null when it is over.
  GUI::Control* GetNextControl();
  void Rewind() { cursor_ = 0; }
  // Whether a control lies under x, y; if so, `target` receives the serial of the object that
  // would take an item dropped there (0 for none) and the control may give the drop point in
  // that object and a character that should wear the item.
  bool GetDropTarget(int32_t x, int32_t y, int32_t* target, int32_t* dropX, int32_t* dropY, int32_t* character);
  // The 2D pass, last of a frame: every top-level control bottom to top, shifted by the
  // translation, then the dragged item's image and the cursor at the mouse.
  void Draw();

  // A top-level control by id, or null.
  GUI::Control* GetControl(int32_t id) const;
  const std::map<int32_t, GUI::Control*>& Controls() const { return controls_; }
  int32_t GetFocus() const { return focus_; }
  int32_t GetDefaultFocus() const { return defaultFocus_; }
  GUI::Graveyard& GetGraveyard() { return graveyard_; }

  // -1 once a quit was asked for; the main loop reads and clears it every pass.
  int32_t GetQuitRequest() const { return quitRequest_; }
  void SetQuitRequest(int32_t request) { quitRequest_ = request; }
  // An offset of the whole GUI: controls are drawn shifted by it, and the input pump takes it
  // off mouse positions before it offers them.
  int32_t GetTranslateX() const { return translateX_; }
  int32_t GetTranslateY() const { return translateY_; }
  void SetTranslation(int32_t x, int32_t y);
  int32_t GetMouseX() const { return mouseX_; }
  int32_t GetMouseY() const { return mouseY_; }
  void SetMousePosition(int32_t x, int32_t y);
  // While an item is dragged, mouse motion reaches no control.
  bool IsDragging() const { return dragging_; }
  void SetDragging(bool dragging) { dragging_ = dragging; }
  int32_t GetDraggedSerial() const { return draggedSerial_; }
  uint16_t GetDraggedGraphic() const { return draggedGraphic_; }
  bool GetWarMode() const { return warMode_; }
  void SetWarMode(bool warMode) { warMode_ = warMode; }
  void SetItemDragCallback(ItemDragCallback callback) { itemDragCallback_ = callback; }
  void SetItemClickCallback(ItemClickCallback callback) { itemClickCallback_ = callback; }
  void SetTargetCursorQuery(TargetCursorQuery query) { targetCursorQuery_ = query; }
  // Takes ownership of the texture (null empties the slot) and lets the old one go.
  void SetTexture(int slot, Texture* texture);
  Texture* GetTexture(int slot) const { return slot < 0 || slot >= kTextureSlots ? nullptr : textures_[slot].Get(); }
  // The cursor image the pass draws: the target cursor while the game waits for a target,
  // each in its war-mode form while war mode is on.
  int CursorSlot() const;

 private:
  void ExpireTimers();
  void CollectMessages();
  void Dispatch(const gui_message& message);
  void DispatchControlEvent(const gui_message& message);
  void Forget(GUI::Control* control);
  // Marks the control focused and makes it the focused one; the control focused before keeps
  // its mark. Nothing for an id that names no top-level control.
  void TakeFocus(int32_t id);
  int32_t NextId();
  void DrawAtMouse(int slot, int32_t x, int32_t y) const;

  std::map<int32_t, GUI::Control*> controls_;
  std::map<int32_t, GUI::Control*> order_;
  GUI::MessageStack stack_;
  int32_t defaultFocus_ = 0;
  int32_t focus_ = 0;
  int32_t cursor_ = 0;
  int32_t nextId_ = 1;
  int32_t nextZ_ = 1;
  int32_t quitRequest_ = 0;
  int32_t translateX_ = 0;
  int32_t translateY_ = 0;
  int32_t draggedSerial_ = 0;
  uint16_t draggedGraphic_ = 0;
  bool dragging_ = false;
  bool warMode_ = false;
  int32_t mouseX_ = 0;
  int32_t mouseY_ = 0;
  std::vector<uint32_t> timers_;
  ItemDragCallback itemDragCallback_ = nullptr;
  ItemClickCallback itemClickCallback_ = nullptr;
  TargetCursorQuery targetCursorQuery_ = nullptr;
  std::array<TextureRef, kTextureSlots> textures_;
  GUI::Graveyard graveyard_;
};

extern GUIHandler pGUIHandler;
