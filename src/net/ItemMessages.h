#pragma once

#include <cstdint>

#include "gui/GUIHandler.h"

// Tells the GUI's item views and paperdolls what changed: 13 {container}, 14 {container, item}
// or 15 {mobile}.
inline void PostItemMessage(int32_t type, uint32_t first, uint32_t second = 0) {
  const gui_message message{type, int32_t(first), int32_t(second)};
  pGUIHandler.PostMessage(&message);
}
