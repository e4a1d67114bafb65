#pragma once

#include <cstdint>

// The mount a rider's mount-layer item stands for: the body drawn under the rider and the type
// that selects the mounted animations. Body and type are 0 for an item that is no mount.
struct MountInfo {
  uint16_t itemId = 0;
  uint16_t body = 0;
  int type = 0;
};

// Writes "Mount TileID: " and the id to standard output for an item that is no mount.
MountInfo GetMountInfo(uint16_t itemId);
