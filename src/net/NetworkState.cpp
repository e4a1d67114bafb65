/*
 * Defines the state that packet handlers share, with its starting values, and a toggle taking any
 * nonzero run mode to 0.
 */
#include "net/NetworkState.h"

#include "renderer/Character.h"

uint32_t netContextMenuSerial = 0;
int netOldSpellbook = 2;
bool netVendorWindow = false;
uint32_t netVendorContainer = 0;
uint32_t netTradeBoxes[2] = {0, 0};
uint8_t netRunMode = 0;
uint32_t netNextStepTick = 0;
uint32_t netCorpseSerial = 0;
int netCurrentMap = 0;

void ToggleRunMode() { netRunMode = netRunMode ? 0 : cCharacter::kRunning; }
