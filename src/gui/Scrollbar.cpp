/*
 * Lays out and draws a scroll bar from its gumps and turns mouse messages into positions. Layout
 * computes the track and thumb rectangles and the free length between them; hit tests, dragging
 * and thumb placement then read the values of the last layout. Arrows, track clicks and drags all
 * go through MoveTo, which clamps the position. Changes are queued as events instead of calling
 * the callback from here.
 */
#include "gui/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Logger.h"
#include "gui/GumpCache.h"
#include "gui/TexturedQuad.h"
#include "renderer/Texture.h"

namespace GUI {

namespace {

// A click on the track moves the position by this share of the range.
constexpr float kPageShare = 0.1f;

// Converting a double outside the int32_t range is undefined, so the value is clamped first.
int32_t ToInt32(double value) {
  return int32_t(std::clamp<double>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

Scrollbar::Scrollbar(int32_t x, int32_t y, int32_t width, int32_t height)
    : Control(kTypeScrollbar), firstArrow_(*this), secondArrow_(*this) {
  this->x = x;
  this->y = y;
  this->width = width;
  this->height = height;
  flags = 0;
  firstArrow_.onClick = OnUpArrowClick;
  secondArrow_.onClick = OnDownArrowClick;
}

void Scrollbar::SetGump(int index, int32_t gump) {
  if (index < 0 || index >= kGumps) return;
  gumps_[index] = gump;
  // The higher range is tested first because its indexes also pass the lower test. Index 6 becomes
  // gump 6 - 5 = 1 of the second arrow.
  if (index >= kSecondArrow) {
    secondArrow_.SetGump(index - kSecondArrow, gump);
  } else if (index >= kFirstArrow) {
    firstArrow_.SetGump(index - kFirstArrow, gump);
  }
}

// The maximum is applied last and wins when the limits are crossed: with minimum 10 and maximum 5,
// every value gives 5.
int32_t Scrollbar::Clamp(int64_t value) const {
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return int32_t(value);
}

void Scrollbar::MoveTo(int64_t value, bool notify) {
  const int32_t old = position_;
  position_ = Clamp(value);
  // A step beyond either end clamps back to the old position and reports nothing.
  if (notify && position_ != old) NotifyChange();
}

void Scrollbar::SetPosition(int32_t value, bool notify) { MoveTo(value, notify); }

void Scrollbar::NotifyChange() {
  gui_message event = MakeEvent(gui_message::kScroll);
  event.a4 = position_;
  Messages().Push(event);
}

int Scrollbar::OnUpArrowClick(Control* button) {
  if (auto* arrow = dynamic_cast<ScrollbarArrow*>(button)) arrow->bar.MoveTo(int64_t(arrow->bar.position_) - 1, true);
  return 0;
}

int Scrollbar::OnDownArrowClick(Control* button) {
  if (auto* arrow = dynamic_cast<ScrollbarArrow*>(button)) arrow->bar.MoveTo(int64_t(arrow->bar.position_) + 1, true);
  return 0;
}

// The + 1 counts both ends: 0 to 100 is 101 positions, so 202 free pixels give 2 pixels each. The
// 64-bit range cannot overflow even for the widest limits.
double Scrollbar::Step() const {
  const int64_t range = int64_t(maximum) - minimum + 1;
  if (available_ <= 0 || range <= 0) return 0;
  return double(available_) / double(range);
}

// A tenth of the range, rounded: 101 positions give 10. Three positions would round to 0, so the
// result is raised to 1 and a track click still moves.
int32_t Scrollbar::Page() const {
  const int64_t range = int64_t(maximum) - minimum + 1;
  const double page = std::trunc(double(float(range) * kPageShare) + 0.5);
  return page < 1 ? 1 : ToInt32(page);
}

// The maximum is pinned to the track's end. With 202 free pixels over 0 to 100, position 50 lies
// at 100, but position 100 at 202 rather than 200. Step is 0 unless there are free pixels, so the
// clamp below never gets an upper bound under 0.
void Scrollbar::ThumbOrigin(int32_t position, int32_t& thumbX, int32_t& thumbY) const {
  int32_t offset = available_;
  if (position < maximum) {
    const double step = Step();
    // A position below the minimum, left by a range changed after it was set, stays on the track.
    offset = step == 0 ? 0 : std::clamp(ToInt32(std::trunc(step * (double(position) - minimum) + 0.5)), 0, available_);
  }
  thumbX = track_.left + (vertical ? 0 : offset);
  thumbY = track_.top + (vertical ? offset : 0);
}

// The inverse of ThumbOrigin: at 2 pixels each, a point 100 pixels along gives position 50 from a
// minimum of 0. The result may lie outside the limits; MoveTo clamps it.
int32_t Scrollbar::PositionFromPoint(int32_t px, int32_t py) const {
  const double step = Step();
  // A thumb that fills the track, or an empty range, has no positions to drag through.
  if (step == 0) return minimum;
  const double along = vertical ? double(py) - track_.top : double(px) - track_.left;
  return ToInt32(double(minimum) + std::trunc(along / step + 0.5));
}

bool Scrollbar::IsOnThumb(int32_t px, int32_t py) const {
  return thumb_.left <= px && px < thumb_.right && thumb_.top <= py && py < thumb_.bottom;
}

void Scrollbar::Layout(GumpCache& cache) {
  int32_t left = x, top = y, right = x + width, bottom = y + height;
  if (showArrows) {
    firstArrow_.x = x;
    firstArrow_.y = y;
    // Drawn before its size is read below, since drawing is what gives the arrow its size.
    firstArrow_.Draw(cache);
    if (vertical) {
      top += firstArrow_.height;
      secondArrow_.x = left;
      secondArrow_.y = bottom = bottom - secondArrow_.height;
    } else {
      left += firstArrow_.width;
      secondArrow_.x = right = right - secondArrow_.width;
      secondArrow_.y = top;
    }
    secondArrow_.Draw(cache);
  }
  // The track reaches one pixel onto the second arrow, or past the bar's size without arrows.
  const int32_t trackWidth = right - left + 1;
  const int32_t trackHeight = bottom - top + 1;
  const Texture* trackImage = vertical ? cache.GetGumpTexture(gumps_[kTrack])
                                       : cache.GetSizedGumpTexture(gumps_[kTrack], trackWidth, trackHeight);
  DrawTexture(trackImage, left, top, trackWidth, trackHeight, GetAlpha(), false);
  track_ = {left, top, left + trackWidth, top + trackHeight};

  const Texture* thumbImage = cache.GetGumpTexture(gumps_[kThumb]);
  // Without a thumb image the free length and the thumb's rectangle keep their previous values.
  if (!thumbImage || thumbImage->GetWidth() <= 0) return;
  const int32_t thumbWidth = thumbImage->GetImageWidth();
  const int32_t thumbHeight = thumbImage->GetImageHeight();
  // Negative when the thumb is longer than the track, which Step turns into 0.
  available_ = vertical ? trackHeight - thumbHeight : trackWidth - thumbWidth;
  int32_t thumbX, thumbY;
  ThumbOrigin(position_, thumbX, thumbY);
  DrawTexture(thumbImage, thumbX, thumbY, 0, 0, GetAlpha(), false);
  thumb_ = {thumbX, thumbY, thumbX + thumbWidth, thumbY + thumbHeight};
}

void Scrollbar::Draw(GumpCache& cache) {
  Control::Draw(cache);
  Layout(cache);
}

int Scrollbar::OfferToArrows(const gui_message& message) {
  // The second arrow sees the message only when the first did not take it.
  const int taken = firstArrow_.HandleMessage(&message) || secondArrow_.HandleMessage(&message);
  // Nothing pumps the arrows' own stacks, where every press asks for the focus.
  firstArrow_.Messages().Clear();
  secondArrow_.Messages().Clear();
  return taken;
}

int Scrollbar::HandleMessage(const gui_message* message) {
  if (!message) {
    pLog.Write("NULL msg in Scrollbar::HandleMessage(gui_message *)");
    return 0;
  }
  // During a drag the arrows are passed over, so a release above one ends the drag instead of
  // clicking it.
  if (!dragging_ && OfferToArrows(*message)) return 1;
  const int32_t px = message->a1;
  const int32_t py = message->a2;
  switch (message->type) {
    case gui_message::kMouseDown:
      if (!ContainsPoint(px, py)) return 0;
      if (IsOnThumb(px, py)) {
        dragStartPosition_ = position_;
        dragging_ = true;
      }
      // A press on the track is taken without moving anything; the page follows on release.
      return 1;
    case gui_message::kMouseUp:
      if (dragging_) {
        // A drag is reported once, when it ends somewhere else than it began.
        if (position_ != dragStartPosition_) NotifyChange();
      } else if (ContainsPoint(px, py)) {
        // Compared with the thumb's near edge only, since its far side and beyond both page
        // forward.
        const bool beforeThumb = vertical ? py < thumb_.top : px < thumb_.left;
        MoveTo(int64_t(position_) + (beforeThumb ? -Page() : Page()), true);
      }
      dragging_ = false;
      return 0;
    case gui_message::kMouseMotion:
      if (!dragging_) break;
      MoveTo(PositionFromPoint(px, py), false);
      return 1;
    default:
      break;
  }
  // Reached by motion without a drag and by other message types; the base's answer is dropped.
  Control::HandleMessage(message);
  return 0;
}

}  // namespace GUI
