#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/GUIHandler.h"
#include "support/FakeClock.h"

namespace guitest {

// Raw input offered to the controls from the top down, then the root's pump, as the event
// pump and the game step run them.
inline void Offer(gui_message message) {
  pGUIHandler.HandleMessage(&message);
  pGUIHandler.ProcessMessages();
}

inline void OfferClick(int32_t x, int32_t y) {
  Offer(Press(x, y));
  Offer(Release(x, y));
}

// Two game steps after a wait: the tick of a timer that has expired, then what the controls
// raised on it.
inline void Wait(testsupport::FakeClock& clock, uint32_t milliseconds) {
  clock.Advance(milliseconds);
  pGUIHandler.ProcessMessages();
  pGUIHandler.ProcessMessages();
}

// Stands in for the game: records what the root and the views hand on to it, as text.
class GameReports {
 public:
  // Empties the record and installs the recorders in the root.
  static void Install() {
    reports_.clear();
    pGUIHandler.SetItemClickCallback(OnClick);
    pGUIHandler.SetItemDragCallback(OnDrag);
  }
  static std::vector<std::string>& Get() { return reports_; }
  static void Add(const std::string& report) { reports_.push_back(report); }

 private:
  static void OnClick(int32_t serial, int32_t doubleClick) {
    reports_.push_back((doubleClick ? "double " : "single ") + std::to_string(serial));
  }
  static void OnDrag(int32_t serial, uint16_t graphic) {
    reports_.push_back("drag " + std::to_string(serial) + " " + std::to_string(graphic));
  }
  static inline std::vector<std::string> reports_;
};

}  // namespace guitest
