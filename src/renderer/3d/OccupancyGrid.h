#pragma once

#include <array>
#include <cstdint>

#include "renderer/3d/Vector3.h"

class cMapbuffer;
class cStaticModelRaster;

// Where the static models of a block stand, coarsely, for the sun shadows of its terrain: a
// byte per cell of half a map cell across and 5 game z units high, from z -128 up. Its models
// and those of neighbours generated after it stamp their rasters into it; it is never cleared.
struct cOccupancyGrid {
  static constexpr int kSizeX = 16, kSizeY = 16, kSizeZ = 52;

  uint8_t& At(int gx, int gy, int gz) { return bytes[size_t(gx + kSizeX * gy + kSizeX * kSizeY * gz)]; }
  uint8_t At(int gx, int gy, int gz) const { return bytes[size_t(gx + kSizeX * gy + kSizeX * kSizeY * gz)]; }

  std::array<uint8_t, kSizeX * kSizeY * kSizeZ> bytes{};
  int blockX = 0, blockY = 0;  // the block the grid belongs to
};

// Adds a model's raster, placed at the cell (cellX, cellY) of the grid's block and at z, into the
// grid, each byte held at 255. Cells outside the grid are left out, so a static near an edge is
// stamped into the neighbour too with its cell moved by 8 cells.
void RasterStaticModel(int cellX, cOccupancyGrid& grid, int cellY, int z, const cStaticModelRaster& raster);

// Lowers the sun factor of a terrain point by what stands between it and the sun: a march of
// one grid unit a step toward the sun through this grid and on into the cached neighbours of
// the buffer (never made; a march ends where none is cached, above the grid and below it),
// until the factor falls below 0.
void TraceSunShadow(const cOccupancyGrid& grid, const Vector3& sun, float& factor, int cellX, int cellY, int z,
                    const cMapbuffer* buffer);
