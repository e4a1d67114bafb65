#pragma once

#include <array>
#include <cstdint>

#include "gui/Button.h"
#include "gui/Control.h"

namespace GUI {

class Scrollbar;

// An arrow of a scroll bar: a button that is part of the bar, in no container and without an
// id, which knows its bar.
class ScrollbarArrow : public Button {
 public:
  explicit ScrollbarArrow(Scrollbar& bar) : bar(bar) { direct = true; }

  Scrollbar& bar;
};

// A horizontal or vertical scroll bar: a track gump, a thumb gump and optionally two arrow
// buttons, holding a position between a minimum and a maximum. Dragging the thumb, clicking
// the track (a page on release) and the arrows (one step) change it; every change the user
// completes is reported as a scroll event, which the root turns into a call of `onChange`.
class Scrollbar : public Control {
 public:
  // Called by the root's pump with the bar and its position.
  using ChangeCallback = int (*)(Scrollbar* bar, int32_t position);
  enum Gump { kTrack = 0, kThumb = 1, kFirstArrow = 2, kSecondArrow = 5, kGumps = 8 };

  struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  };

  Scrollbar(int32_t x, int32_t y, int32_t width, int32_t height);

  // Track, thumb, then each arrow's normal, mouse-over and pressed gumps, which its button
  // draws. An index outside 0..7 is ignored.
  void SetGump(int index, int32_t gump);
  int32_t GetGump(int index) const { return index >= 0 && index < kGumps ? gumps_[index] : 0; }
  // Raised to the minimum, then lowered to the maximum; a change is reported when asked.
  void SetPosition(int32_t value, bool notify);
  int32_t GetPosition() const { return position_; }
  // Reports the position as a scroll event for the root's pump.
  void NotifyChange();

  // The arrows' click callbacks: one step back or forward.
  static int OnUpArrowClick(Control* button);
  static int OnDownArrowClick(Control* button);

  // Where the thumb's top-left corner goes for a position, and the position for a point.
  void ThumbOrigin(int32_t position, int32_t& x, int32_t& y) const;
  int32_t PositionFromPoint(int32_t x, int32_t y) const;
  bool IsOnThumb(int32_t x, int32_t y) const;
  // Places the parts and draws them: the arrows take their gumps' sizes at their first draw,
  // so the first frame lays the bar out twice.
  void Layout(GumpCache& cache);

  int HandleMessage(const gui_message* message) override;
  void Draw(GumpCache& cache) override;
  void Prepare(GumpCache& cache) override { Layout(cache); }

  ScrollbarArrow& FirstArrow() { return firstArrow_; }
  ScrollbarArrow& SecondArrow() { return secondArrow_; }
  const Rect& TrackRect() const { return track_; }
  const Rect& ThumbRect() const { return thumb_; }
  int32_t GetAvailable() const { return available_; }
  bool IsDragging() const { return dragging_; }

  bool showArrows = false;
  bool vertical = false;
  int32_t minimum = 0;
  int32_t maximum = 100;
  ChangeCallback onChange = nullptr;

 private:
  int32_t Clamp(int64_t value) const;
  // Pixels per position along the track; 0 when the thumb fills it or the range is empty.
  double Step() const;
  int32_t Page() const;
  // Clamps a position formed in 64 bits and reports a change when asked.
  void MoveTo(int64_t value, bool notify);
  int OfferToArrows(const gui_message& message);

  std::array<int32_t, kGumps> gumps_{};
  int32_t position_ = 0;
  int32_t dragStartPosition_ = 0;
  bool dragging_ = false;
  int32_t available_ = 0;
  ScrollbarArrow firstArrow_;
  ScrollbarArrow secondArrow_;
  Rect track_;
  Rect thumb_;
};

}  // namespace GUI
