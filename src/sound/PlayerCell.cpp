#include "sound/PlayerCell.h"

// The network client does not know its player's character yet: sounds play as if at the
// player's own cell.
bool FindPlayerCell(int&, int&) { return false; }
