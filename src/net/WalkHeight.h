#pragma once

// What the ground offers a walker: the height it stands on at a cell, and the boats it may
// stand on. Only items lying in the world count; container contents and worn items keep
// coordinates of another kind.

// The height a walker at z stands on at the cell (x, y), or kWalkBlocked when the cell is
// outside the map, blocked, or more than 8 units above or below z. An item at the cell raises
// the height to its top when that top is below z + 8.
int GetWalkHeight(int x, int y, int z);
inline constexpr int kWalkBlocked = 255;

// Whether the cell lies on the deck of a boat, and the z of that boat (0 when there is none).
// Of several boats the one of the lowest serial counts.
bool IsOnBoat(int x, int y);
int GetBoatZ(int x, int y);
