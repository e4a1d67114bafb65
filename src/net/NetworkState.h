#pragma once

#include <cstdint>

// Values of the network client that outlive any one client.

// The object whose context menu the server showed last; a chosen entry is sent back for it.
extern uint32_t netContextMenuSerial;
// 2 until a spellbook's contents arrive as items, 1 from then on: such a server takes spells
// cast in the old text form.
extern int netOldSpellbook;
// Set once a vendor has offered its goods or asked for the player's, and never cleared: from
// then on a container opened with the vendor gump is taken as the vendor container.
extern bool netVendorWindow;
// The vendor container that a buy is sent to; 0 when none is open.
extern uint32_t netVendorContainer;
// The two boxes of the secure trade last opened; items put into them are reported, not kept.
extern uint32_t netTradeBoxes[2];
// 0 or kRunning: whether the player's walk requests run.
extern uint8_t netRunMode;

// Flips the run mode between walking and running.
void ToggleRunMode();
