#pragma once

#include <cstdint>
#include <optional>

// A click in the 3D view, as the world receives it.
struct Click {
  int x = 0;
  int y = 0;
  int button = 0;
  bool isDouble = false;
};

// Tells single clicks from double clicks. A button release waits up to 300 ms for a second
// release of the same button. A release of another button ends the wait at once: the waiting
// click is delivered as a single click, so a click is never paired with the point where a
// different button was let go.
class ClickTracker {
 public:
  static constexpr uint32_t kDoubleClickTime = 300;

  // The single click whose wait is over at now, if any.
  std::optional<Click> Expire(uint32_t now);
  // Counts a release that no control took. Returns the click it completes: a double click at
  // the first release's point, or the waiting click of another button as a single click.
  std::optional<Click> Release(int x, int y, int button, uint32_t now);

  // The release that waits for a second one, if any.
  std::optional<Click> Pending() const;

 private:
  struct Waiting {
    Click click;
    uint32_t tick;
  };
  std::optional<Waiting> waiting_;
};
