#pragma once

// The cell that the player's character stands on (its position rounded); false while there is
// no network client or it has no player character.
bool FindPlayerCell(int& x, int& y);
