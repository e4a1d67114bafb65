#include "renderer/3d/OccupancyGrid.h"

#include <algorithm>
#include <cmath>

#include "loaders/StaticModelRaster.h"
#include "renderer/MapBuffer.h"
#include "renderer/3d/MapBlock3D.h"

namespace {

// The sun marches through the grid below this grid z only.
constexpr float kMarchTop = 45;
// A march toward a sun near the horizon gains almost no height; it gives up after crossing
// about sixteen blocks. The sun of the day cycle stays high enough to rise out of the grid
// well before.
constexpr int kLongestMarch = 256;

// The range of raster indices i for which first + i lies in 0..size - 1.
void Window(int64_t first, int count, int size, int& from, int& to) {
  from = int(std::clamp<int64_t>(-first, 0, count));
  to = int(std::clamp<int64_t>(size - first, 0, count));
}

}  // namespace

void RasterStaticModel(int cellX, cOccupancyGrid& grid, int cellY, int z, const cStaticModelRaster& raster) {
  if (raster.IsEmpty()) return;
  // The offsets are the file's: summed in 64 bits.
  const int64_t firstX = int64_t(raster.OffsetX()) + 2 * int64_t(cellX);
  const int64_t firstY = int64_t(raster.OffsetY()) + 2 * int64_t(cellY);
  const int64_t firstZ = (2 * int64_t(z) + 256) / 10 + raster.OffsetZ();
  int i0, i1, j0, j1, k0, k1;
  Window(firstX, raster.SizeX(), cOccupancyGrid::kSizeX, i0, i1);
  Window(firstY, raster.SizeY(), cOccupancyGrid::kSizeY, j0, j1);
  Window(firstZ, raster.SizeZ(), cOccupancyGrid::kSizeZ, k0, k1);
  for (int i = i0; i < i1; ++i) {
    for (int j = j0; j < j1; ++j) {
      for (int k = k0; k < k1; ++k) {
        const uint8_t value = raster.Cell(i, j, k);
        if (value == 0) continue;
        uint8_t& cell = grid.At(int(firstX + i), int(firstY + j), int(firstZ + k));
        cell = uint8_t(std::min(255, cell + value));
      }
    }
  }
}

void TraceSunShadow(const cOccupancyGrid& grid, const Vector3& sun, float& factor, int cellX, int cellY, int z,
                    const cMapbuffer* buffer) {
  const Vector3 step = Normalise(sun);
  if (!std::isfinite(step.x) || !std::isfinite(step.y) || !std::isfinite(step.z)) return;
  const cOccupancyGrid* in = &grid;
  Vector3 at{2.0f * float(cellX), 2.0f * float(cellY), (float(z) + 128) * 0.2f};
  for (int steps = 0; steps < kLongestMarch; ++steps) {
    if (!(at.z >= 0 && at.z < kMarchTop)) return;
    const bool inside = at.x >= 0 && at.x < cOccupancyGrid::kSizeX && at.y >= 0 && at.y < cOccupancyGrid::kSizeY;
    if (inside) {
      factor -= float(in->At(int(at.x), int(at.y), int(at.z))) * 0.01f;
      if (factor < 0) return;
      at = at + step;
      continue;
    }
    if (!(factor > 0) || !buffer) return;
    const int dx = at.x >= cOccupancyGrid::kSizeX ? 1 : (at.x < 0 ? -1 : 0);
    const int dy = at.y >= cOccupancyGrid::kSizeY ? 1 : (at.y < 0 ? -1 : 0);
    const int64_t nextX = int64_t(in->blockX) + dx, nextY = int64_t(in->blockY) + dy;
    if (nextX < 0 || nextY < 0 || nextX > INT32_MAX || nextY > INT32_MAX) return;
    const cMapblock3D* next = buffer->FindBlock(int(nextX), int(nextY));
    if (!next) return;
    in = &next->Grid();
    at.x -= float(cOccupancyGrid::kSizeX * dx);
    at.y -= float(cOccupancyGrid::kSizeY * dy);
  }
}
