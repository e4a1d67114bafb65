#pragma once

#include <cstdint>

// Values of the network client that outlive any one client.

// The object whose context menu the server showed last; a chosen entry is sent back for it.
extern uint32_t netContextMenuSerial;
// 2 until a spellbook's contents arrive as items, 1 from then on: such a server takes spells
// cast in the old text form.
extern int netOldSpellbook;
// The vendor container that a buy is sent to; 0 when none is open.
extern uint32_t netVendorContainer;
// 0 or kRunning: whether the player's walk requests run.
extern uint8_t netRunMode;

// Flips the run mode between walking and running.
void ToggleRunMode();
