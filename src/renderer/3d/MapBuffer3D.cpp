/*
 * Looks up a block by its coordinates and, on first use, gathers the 3x3 blocks around it so that
 * generation has neighbours to work with.
 */
#include "renderer/3d/MapBuffer3D.h"

#include "renderer/3d/MapBlock3D.h"

#include <climits>
#include <cstdint>

namespace {

cMapblock3D* FindOrMake(cMapbuffer& buffer, int x, int y) {
  cMapblock3D* block = buffer.FindBlock(x, y);
  return block ? block : buffer.InsertBlock(std::make_unique<cMapblock3D>(x, y));
}

}  // namespace

cMapblock3D* cMapbuffer3D::GetBlock(int x, int y) {
  if (x < 0 || y < 0) return nullptr;
  cMapblock3D* block = FindOrMake(*this, x, y);
  if (block->IsGenerated()) return block;

  cMapblockNeighbourhood around{};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // Widened first, since INT_MAX + 1 would overflow an int before the range check.
      const int64_t nx = int64_t(x) + dx;
      const int64_t ny = int64_t(y) + dy;
      // Nothing lies west or north of the map's first blocks, nor beyond the coordinates.
      if (nx >= 0 && ny >= 0 && nx <= INT_MAX && ny <= INT_MAX) {
        // Slots run row by row from the north-west, so the block itself takes (0 + 1) * 3 + 0 + 1
        // = 4.
        around[(dy + 1) * 3 + dx + 1] = FindOrMake(*this, int(nx), int(ny));
      }
    }
  }
  block->Generate(around);
  if (GetRoofZ() != kNoRoof) block->SetAlpha(false, GetRoofZ(), RoofFadeAlpha());
  return block;
}
