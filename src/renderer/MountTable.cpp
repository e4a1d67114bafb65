/*
 * Finds the body and animation type for a mount item by binary search in a constant table.
 */
#include "renderer/MountTable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// By item id.
constexpr MountInfo kMounts[] = {
    {16018, 284, 1}, {16030, 190, 1}, {16031, 200, 1}, {16032, 226, 1}, {16033, 228, 1}, {16034, 204, 1},
    {16035, 210, 3}, {16036, 218, 3}, {16037, 219, 3}, {16038, 220, 2}, {16039, 177, 1}, {16040, 117, 1},
    {16041, 114, 1}, {16042, 115, 1}, {16045, 132, 4}, {16047, 120, 1}, {16048, 121, 1}, {16049, 119, 1},
    {16050, 118, 1}, {16051, 144, 7}, {16053, 116, 1}, {16054, 178, 1}, {16055, 179, 1}, {16056, 187, 6},
    {16058, 188, 6}, {16059, 793, 1}, {16060, 791, 5}, {16061, 794, 5}, {16062, 799, 5}, {16379, 213, 1},
    {16380, 243, 1}, {16381, 241, 1}, {16382, 213, 1},
};

}  // namespace

MountInfo GetMountInfo(uint16_t itemId) {
  // The search needs kMounts in ascending item id order, so a new row must go in its sorted place.
  // It yields the first row not below the id: 16043 lands on the row of 16045, which the equality
  // test then rejects.
  const MountInfo* found = std::lower_bound(std::begin(kMounts), std::end(kMounts), itemId,
                                            [](const MountInfo& mount, uint16_t id) { return mount.itemId < id; });
  if (found != std::end(kMounts) && found->itemId == itemId) return *found;
  printf("Mount TileID: %d\n", int(itemId));
  return {itemId, 0, 0};
}
