#pragma once

#include "loaders/MapLoader.h"
#include "renderer/3d/LightNodeEnvironment.h"
#include "renderer/3d/MapBlock.h"
#include "renderer/3d/MotiveBasedGroundLight.h"
#include "renderer/3d/OccupancyGrid.h"
#include "renderer/3d/SceneVertex.h"
#include "renderer/3d/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class SceneMaker;
class cLight3D;
class cStaticModel;
class cStaticShape;

// An 8x8-cell block ready to draw: the terrain mesh (9x9 vertices with normals and lit
// colours), the water cells and the statics, with the walk-height, roof and pick questions.
// Terrain is drawn in block-local cells, and the caller moves it to (8 dx, 8 dy) from the
// camera's block. Terrain and statics are lit on the CPU: the sun through the block's occupancy
// grid, the statics' normals shared through its light nodes, and the point lights that reach it.
class cMapblock3D : public cMapblock {
 public:
  static constexpr int kCells = 8;
  static constexpr int kVertices = 9;
  static constexpr int kWalkBlocked = 255;
  static constexpr int kNoGround = 255;

  // Cell words: plain land, or the water level + 128 in the low nine bits.
  static constexpr uint32_t kPlainLand = 0x800;
  static constexpr uint32_t kWaterSource = 0x400;  // only while the block is generated
  static constexpr uint32_t kWaterInView = 0x1000;
  static constexpr uint32_t kLevelMask = 0x1FF;

  enum Visibility { InView = 0, StaticsOnly = 1, BehindCamera = 2 };

  cMapblock3D(int x, int y);
  cMapblock3D(const cMapblock3D&) = delete;
  cMapblock3D& operator=(const cMapblock3D&) = delete;

  // Reads the block from the map: terrain, water and statics with their light sets, the
  // statics' rasters in this grid and the neighbours', and their lights in the light manager.
  // False when it was generated before or there is no map to read (then the block stays empty).
  bool Generate(const cMapblockNeighbourhood& around);

  // The terrain and the statics in view into the scene vertex buffer. (dx, dy) is the
  // block's place in blocks from the camera's block, (offset x, offset y) = 8 x (dx, dy).
  void Render(SceneMaker& scene, int dx, int dy, bool updateCulling, float offsetX, float offsetY);
  // The water cells as quads in immediate mode; the caller binds the water texture and moves
  // the modelview to the block. waterClock is the renderer's wave clock in seconds (0..2).
  void RenderWater(int dx, int dy, bool updateCulling, float waterClock);
  // Whether any cell of the block is water: most blocks have none and are passed over.
  bool HasWater() const;

  // The nearest pickable static hit by the ray (statics above zLimit ignored), or null.
  cStaticObject* PickStatic(const Vector3& origin, const Vector3& direction, float& distance, float offsetX,
                            float offsetY, int zLimit);
  // The cell (x + 8 y) whose ground the ray meets first in front of it, or kNoGround; z is
  // the height of the cell's vertex.
  int PickGround(const Vector3& origin, const Vector3& direction, float& distance, float offsetX, float offsetY,
                 int& z) const;

  // The height a walker at z stands on at the cell, or kWalkBlocked.
  int GetWalkZ(int x, int y, int z) const;

  // One part of a multi (a house or a boat) at a world cell of this block: lit as an entity by
  // the lights that reach the block, rastered into this grid and the cached neighbours'; nothing
  // when the block already holds the same static there.
  void AddMultiStatic(int tileId, uint16_t hue, int worldX, int worldY, int z);
  // Whether a static of the tile and hue stands at the cell (inside the block) and height.
  bool HoldsStatic(int tileId, uint16_t hue, int x, int y, int z) const;

  // A point light of the block's range, handed to the ground and to every static.
  void AddLight(cLight3D* light);
  // Takes the light from the ground and the statics, and from the lights the block registered.
  void RemoveLight(const cLight3D* light);
  // The lights the block's statics put into the light manager; they go with the block.
  const std::vector<cLight3D*>& RegisteredLights() const { return registeredLights_; }
  // The same, forgotten by the block: for the buffer that is about to delete it.
  std::vector<cLight3D*> TakeRegisteredLights() {
    std::vector<cLight3D*> lights;
    lights.swap(registeredLights_);
    return lights;
  }
  // The sun terms of the statics and the ground again, when the sun moved or a neighbour
  // changed the light nodes; clears both marks.
  void Relight();

  // Builds terrain and water from the block's cells and the first two columns and rows of
  // its east, south and south-east neighbours (zeros beyond the map).
  void BuildTerrain(const MapBlockCells& own, const MapBlockCells& east, const MapBlockCells& south,
                    const MapBlockCells& southEast);
  // Adds one static of the block's statics file.
  void AddStatic(const StaticRecord& record, const cMapblockNeighbourhood& around = {});
  // Water sources pass their level to the plain land around them, once.
  void SpreadWater();
  // One quad per cell, column by column, with the GL texture of each cell's tile.
  void AddTerrain(SceneMaker& scene, const unsigned textures[64], float offsetX, float offsetY) const;

  int BlockX() const { return blockX_; }
  int BlockY() const { return blockY_; }
  bool IsGenerated() const { return generated_; }
  bool WasDrawn() const { return drawn_; }
  void ClearDrawn() { drawn_ = false; }
  Visibility GetVisibility() const { return visibility_; }
  void InvalidateLight() { sunChanged_ = true; }
  bool SunChanged() const { return sunChanged_; }
  bool NeedsRelight() const { return sunChanged_ || lightNodes_.changed; }
  cLightNodeContainer& LightNodes() { return lightNodes_; }
  cOccupancyGrid& Grid() { return grid_; }
  const cOccupancyGrid& Grid() const { return grid_; }
  cMotiveBasedGroundLight& GroundLight() { return groundLight_; }
  const cMotiveBasedGroundLight& GroundLight() const { return groundLight_; }

  int VertexHeight(int x, int y) const { return heights_[y * kVertices + x]; }
  const Vector3& VertexNormal(int x, int y) const { return normals_[y * kVertices + x]; }
  const SceneVertex& TerrainVertex(int x, int y) const { return vertices_[y * kVertices + x]; }
  int CellTile(int x, int y) const { return tiles_[y * kCells + x]; }
  uint32_t CellWord(int x, int y) const { return words_[y * kCells + x]; }
  const Sphere& TerrainSphere() const { return terrainSphere_; }

 private:
  // Appends a static whose tile has a shape; x and y inside the block. A shape that is a model
  // gets its light set (with normals shared through the light nodes of `around` when the
  // model asks for them and shareNormals allows it) and stamps its raster into this grid and
  // those of `around`.
  cStaticObject& AppendStatic(int tileId, uint16_t hue, int x, int y, int z, cStaticShape& shape,
                              const cMapblockNeighbourhood& around, bool shareNormals);
  void RasterIntoNeighbourhood(const cStaticObject& object, const cStaticModel& model,
                               const cMapblockNeighbourhood& around);
  // The cached blocks around this one in the current map buffer.
  cMapblockNeighbourhood CachedNeighbourhood();
  std::unique_ptr<cMotiveBasedLight> MakeLightSet(cStaticModel& model, int x, int y, int z,
                                                  const cMapblockNeighbourhood& around, bool shareNormals);
  // The lights of the statics' models, into the light manager.
  void RegisterStaticLights();
  void UpdateCulling(int dx, int dy);
  void RenderStatics(SceneMaker& scene, float offsetX, float offsetY);

  int blockX_;
  int blockY_;
  bool generated_ = false;
  bool drawn_ = false;
  Visibility visibility_ = InView;
  bool sunChanged_ = false;
  // Heights in game units. Water cells sit 15 below their level, so a water cell at the
  // bottom of the signed-byte range lies below it: hence 16 bits.
  std::array<int16_t, kVertices * kVertices> heights_{};
  std::array<uint16_t, kCells * kCells> tiles_{};
  std::array<uint32_t, kCells * kCells> words_{};
  std::array<Vector3, kVertices * kVertices> normals_{};
  std::array<SceneVertex, kVertices * kVertices> vertices_{};
  Sphere terrainSphere_;
  cLightNodeContainer lightNodes_;
  cMotiveBasedGroundLight groundLight_;
  cOccupancyGrid grid_;
  std::vector<cLight3D*> registeredLights_;
};
