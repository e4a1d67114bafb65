#pragma once

#include <cstdint>
#include <map>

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

// The tick before which no further step may be sent.
extern uint32_t netNextStepTick;
// The corpse of the last 0x89 and its equipment, item serial to layer, kept until the end of
// the next container contents that are not a spellbook's.
extern uint32_t netCorpseSerial;
extern std::map<uint32_t, int> netCorpseEquipment;
// The map whose files are loaded, as the last map change named it: 0 at start and after every
// load of the game's data, which loads map 0.
extern int netCurrentMap;

// Flips the run mode between walking and running.
void ToggleRunMode();
