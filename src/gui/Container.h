#pragma once

#include <map>

#include "gui/Control.h"

namespace GUI {

// A control that holds child controls in its own coordinate space: a window of a game screen,
// a form, a server dialog. Its children get ids derived from its own, are drawn shifted to its
// position and only on the current page, and are offered input in local coordinates from the
// top down. Its pump keeps focus changes inside it and passes the rest on to its parent's pump.
class Container : public Control {
 public:
  // A child id is (container id << 16) | counter. Beyond these the id would spill into another
  // container's range or turn negative, so such children are refused.
  static constexpr int32_t kMaxParentId = 0x7FFF;
  static constexpr int32_t kMaxChildCounter = 0xFFFF;

  Container();
  // Clears it, so the children's close callbacks run.
  ~Container() override;

  // Gives the child its id and takes ownership of it. False, with a log line, when the child
  // can get no id that fits: the caller then keeps it.
  [[nodiscard]] bool AddControl(Control* child);
  Control* GetControl(int32_t id) const;
  // Runs each child's close callback and then lets it go, in ascending id order.
  void Clear();
  void SetFocus(int32_t childId);
  // The next child of the iteration in id order; null when it is over.
  Control* GetNextControl();
  void Rewind() { childCursor_ = 0; }

  const std::map<int32_t, Control*>& Children() const { return children_; }
  int32_t GetFocusedChild() const { return focusedChild_; }
  int32_t GetCurrentPage() const { return currentPage_; }
  void SetCurrentPage(int32_t page) { currentPage_ = page; }
  int32_t GetShapeChild() const { return shapeChild_; }
  // The child whose hit test becomes the container's (typically its background image).
  void SetShapeChild(int32_t childId) { shapeChild_ = childId; }

  void SetAlpha(uint8_t alpha) override;
  int HandleMessage(const gui_message* message) override;
  void Draw(GumpCache& cache) override;
  bool IsHit(int32_t x, int32_t y) override;
  int32_t GetDropTarget(int32_t x, int32_t y, int32_t* dropX, int32_t* dropY, int32_t* character) override;

  // Of a server dialog, which sends them back with its reply; the container never reads them.
  uint32_t dialogSerial = 0;
  uint32_t gumpId = 0;

 private:
  bool IsOnCurrentPage(const Control& child) const;
  int OfferToChildren(const gui_message& message);
  void PumpChildren();
  void ForgetChild(Control* child);

  std::map<int32_t, Control*> children_;
  int32_t childCounter_ = 1;
  int32_t childCursor_ = 0;
  int32_t focusedChild_ = 0;
  int32_t currentPage_ = 0;
  int32_t shapeChild_ = 0;
};

}  // namespace GUI
