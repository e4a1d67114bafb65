#include "net/WalkHeight.h"

#include <cstdlib>

#include "loaders/TileDataLoader.h"
#include "renderer/DynamicObjects.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/MapBlock3D.h"

namespace {

// The two boat shapes: decks 7 cells wide in x and 5 in y, and 5 wide in x and 7 in y.
bool IsWideBoat(uint32_t tile) { return tile == 0x3E5A || tile == 0x3E6C; }
bool IsLongBoat(uint32_t tile) { return tile == 0x3EDD || tile == 0x3EE2; }

const cDynamicObject* BoatAt(int x, int y) {
  for (const auto& entry : pDynamicObjectList.GetItems()) {
    const cDynamicObject& item = *entry.second;
    if (!item.InWorld()) continue;
    const long long dx = std::llabs((long long)item.x - x), dy = std::llabs((long long)item.y - y);
    if ((IsWideBoat(item.tileId) && dx <= 3 && dy <= 2) || (IsLongBoat(item.tileId) && dx <= 2 && dy <= 3)) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

int GetWalkHeight(int x, int y, int z) {
  if (!pMapbuffer) return kWalkBlocked;
  // Division truncates toward zero, so a cell west or north of the map lands at -1..-7 of
  // block 0, which the block refuses.
  cMapblock3D* block = pMapbuffer->GetBlock(x / 8, y / 8);
  if (!block) return kWalkBlocked;
  int height = block->GetWalkZ(x % 8, y % 8, z);
  if (height == cMapblock3D::kWalkBlocked) return kWalkBlocked;
  for (const auto& entry : pDynamicObjectList.GetItems()) {
    const cDynamicObject& item = *entry.second;
    TileDataStaticEntry tile;
    if (!item.InWorld() || item.x != x || item.y != y || !pTileDataLoader.LoadStaticTileData(item.tileId, &tile)) {
      continue;
    }
    const int top = item.z + tile.height;
    if (top < z + 8 && top > height) height = top;
  }
  return height >= z - 8 && height <= z + 8 ? height : kWalkBlocked;
}

bool IsOnBoat(int x, int y) { return BoatAt(x, y) != nullptr; }

int GetBoatZ(int x, int y) {
  const cDynamicObject* boat = BoatAt(x, y);
  return boat ? boat->z : 0;
}
