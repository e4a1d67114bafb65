#pragma once

#include <cstdint>
#include <map>

#include "gui/GUIHandler.h"

// What the item packets remember from one packet to the next, for the whole run.
// The corpse of the last 0x89 and its equipment, item serial to layer, kept until the end of
// the next container contents that are not a spellbook's.
extern uint32_t pCorpseSerial;
extern std::map<uint32_t, int> pCorpseEquipment;
// 2 until a spellbook's contents come as items, 1 from then on.
extern int pOldSpellbook;

// Tells the GUI's item views and paperdolls what changed: 13 {container}, 14 {container, item}
// or 15 {mobile}.
inline void PostItemMessage(int32_t type, uint32_t first, uint32_t second = 0) {
  const gui_message message{type, int32_t(first), int32_t(second)};
  pGUIHandler.PostMessage(&message);
}
