/*
 * Builds, lights, culls, draws and picks one 8x8-cell block of terrain, water and statics.
 * Generate fills the cell words, vertices and statics once and may also mark the light nodes and
 * rasters of neighbouring blocks. In a frame Render goes before RenderWater and the picking
 * methods, because it settles the visibility and the hidden flags that they read. A change that
 * affects the lighting of statics raises a flag, and Render relights before it draws.
 */
#include "renderer/3d/MapBlock3D.h"

#include "renderer/3d/Frustum.h"
#include "renderer/3d/LightManager.h"
#include "renderer/3d/RayTests.h"
#include "renderer/3d/SceneLighting.h"
#include "renderer/3d/SceneMaker.h"
#include "renderer/3d/StaticShape.h"
#include "renderer/3d/WaterSineTable.h"
#include "renderer/Fader.h"
#include "renderer/MapBuffer.h"
#include "renderer/TextureBuffer.h"
#include "loaders/MapLoader.h"
#include "loaders/StaticModels.h"
#include "loaders/TileDataLoader.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const int kCellTexture = 22;
const int kWaterLowering = 15;
const float kFarAway = 1000000;

bool IsWaterTile(int tile) { return (tile >= 168 && tile <= 171) || tile == 310 || tile == 311; }
// Drawn with the shared cell texture at their own height; their cell word stays 0, which the
// water pass takes for a surface at the bottom of the world, hidden under the terrain.
bool TakesCellTexture(int tile) { return tile >= 76 && tile <= 111; }
bool IsWaterStatic(int tile) { return tile >= 6038 && tile <= 6066; }

// A water tile is drawn 15 below its level, so the water surface covers its vertices.
int CellHeight(const MapCell& cell) { return IsWaterTile(cell.tile) ? cell.z - kWaterLowering : cell.z; }

// Adding 128 makes levels from -128 up non-negative: level -5 is stored as 123, and RenderWater
// takes the 128 off again. The source bit lasts until SpreadWater has handled the cell.
uint32_t WaterSource(int level) { return uint32_t(level + 128) | cMapblock3D::kWaterSource; }

}  // namespace

cMapblock3D::cMapblock3D(int x, int y)
    : blockX_(x), blockY_(y), groundLight_(x, y, vertices_.data(), normals_.data()) {
  // The root of 32 is the distance from the centre (4, 4) to a corner of the block. This sphere
  // fits flat ground at height 0 until BuildTerrain measures the real heights.
  terrainSphere_ = {4, 4, 0, std::sqrt(32.0f)};
  grid_.blockX = x;
  grid_.blockY = y;
}

void cMapblock3D::BuildTerrain(const MapBlockCells& own, const MapBlockCells& east, const MapBlockCells& south,
                               const MapBlockCells& southEast) {
  for (int i = 0; i < kCells * kCells; ++i) {
    const MapCell& cell = own[i];
    if (IsWaterTile(cell.tile)) {
      words_[i] = WaterSource(cell.z);
      tiles_[i] = kCellTexture;
    } else if (TakesCellTexture(cell.tile)) {
      words_[i] = 0;
      tiles_[i] = kCellTexture;
    } else {
      words_[i] = kPlainLand;
      tiles_[i] = cell.tile;
    }
  }

  // Ten by ten heights: the vertex normals look one vertex further east and south.
  int grid[10][10];
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      // Indices 8 and 9 reach into the next block: x = 9, y = 3 reads cell (1, 3) of the eastern
      // one, which is index 25.
      const MapBlockCells& source = y < 8 ? (x < 8 ? own : east) : (x < 8 ? south : southEast);
      grid[y][x] = CellHeight(source[(y & 7) * 8 + (x & 7)]);
    }
  }

  int lowest = grid[0][0];
  int highest = grid[0][0];
  for (int y = 0; y < kVertices; ++y) {
    for (int x = 0; x < kVertices; ++x) {
      const int height = grid[y][x];
      lowest = std::min(lowest, height);
      highest = std::max(highest, height);
      const int i = y * kVertices + x;
      heights_[i] = int16_t(height);
      // The normal is taken from the vertices to the south, south-east and east; the vertex's own
      // height plays no part. This is why the last row and column of vertices need heights at
      // index 9.
      normals_[i] = CalcNormal({float(x), float(y + 1), grid[y + 1][x] * 0.1f},
                               {float(x + 1), float(y + 1), grid[y + 1][x + 1] * 0.1f},
                               {float(x + 1), float(y), grid[y][x + 1] * 0.1f});
      const SceneLighting::Colour lit = SunColour(pSceneLighting, normals_[i]);
      vertices_[i] = {float(x), float(y), float(x), float(y), height * 0.1f, lit.r, lit.g, lit.b, 255};
    }
  }

  // Half the sum of both heights times the scale of 0.1 gives the factor 0.05. Heights of 10 and
  // 30 put the centre at 2, make below -1 and the radius the root of 33, where 32 is the squared
  // distance to a corner in the plane.
  const float centreZ = (lowest + highest) * 0.05f;
  const float below = lowest * 0.1f - centreZ;
  terrainSphere_ = {4, 4, centreZ, std::sqrt(below * below + 32)};
}

void cMapblock3D::AddStatic(const StaticRecord& record, const cMapblockNeighbourhood& around) {
  // The statics file does not hold x and y to 0..7; a record outside the block is damage.
  if (record.x >= kCells || record.y >= kCells) return;
  if (IsWaterStatic(record.tile)) {
    // A water static becomes the water level of its cell instead of an object in statics_. It
    // replaces whatever BuildTerrain wrote there, and a later water record for the same cell
    // replaces it in turn.
    words_[record.y * kCells + record.x] = WaterSource(record.z);
    return;
  }
  cStaticShape* shape = pStaticShapes ? pStaticShapes->GetShape(record.tile) : nullptr;
  if (shape) AppendStatic(record.tile, record.hue, record.x, record.y, record.z, *shape, around, true);
}

bool cMapblock3D::HoldsStatic(int tileId, uint16_t hue, int x, int y, int z) const {
  return std::any_of(statics_.begin(), statics_.end(), [&](const cStaticObject& object) {
    return object.tileId == tileId && object.hue == hue && object.x == x && object.y == y && object.z == z;
  });
}

// Only the low three bits of the world coordinates are used, so 803 gives cell 3 and -1 gives cell
// 7. The caller has to choose the block that the position belongs to.
void cMapblock3D::AddMultiStatic(int tileId, uint16_t hue, int worldX, int worldY, int z) {
  // A house that the server sends again, or deletes and sends again as the player comes back,
  // stands in the blocks once.
  if (HoldsStatic(tileId, hue, worldX & 7, worldY & 7, z)) return;
  cStaticShape* shape = pStaticShapes ? pStaticShapes->GetShape(tileId) : nullptr;
  if (!shape) return;
  // A house part is lit as an entity: it shares no normals with the tiles around it.
  cStaticObject& object =
      AppendStatic(tileId, hue, worldX & 7, worldY & 7, z, *shape, CachedNeighbourhood(), false);
  if (cMotiveBasedLight* light = object.light.get()) {
    // The light manager hands a new light only to the sets that exist when it comes, so a set made
    // later has to collect the lights already in range.
    pLightManager.ForEachLightReaching(blockX_, blockY_, [light](cLight3D* reaching) { light->AddLight(reaching); });
  }
  // A part arriving at a block already drawn is lit with it before the next frame.
  sunChanged_ = true;
}

cMapblockNeighbourhood cMapblock3D::CachedNeighbourhood() {
  cMapblockNeighbourhood around{};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // The sums are made in 64 bits so that the neighbour of a block at INT_MAX does not
      // overflow. Entries skipped below stay null, which the users of the neighbourhood accept.
      const int64_t x = int64_t(blockX_) + dx, y = int64_t(blockY_) + dy;
      if (!pMapbuffer || x > INT_MAX || y > INT_MAX) continue;
      around[size_t((dy + 1) * 3 + dx + 1)] = pMapbuffer->FindBlock(int(x), int(y));
    }
  }
  return around;
}

cStaticObject& cMapblock3D::AppendStatic(int tileId, uint16_t hue, int x, int y, int z, cStaticShape& shape,
                                         const cMapblockNeighbourhood& around, bool shareNormals) {
  const Sphere shapeSphere = shape.BoundingSphere();
  TileDataStaticEntry tile;
  const bool known = tileId >= 0 && pTileDataLoader.LoadStaticTileData(uint32_t(tileId), &tile);
  cStaticObject& object = statics_.emplace_back();
  object.x = x;
  object.y = y;
  object.z = z;
  object.blockX = blockX_;
  object.blockY = blockY_;
  object.tileId = tileId;
  // A tile without tile data gets no flags and no height, so GetWalkZ neither stands on it nor is
  // blocked by it.
  object.tileFlags = known ? tile.flags : 0;
  object.tileHeight = known ? tile.height : 0;
  object.hue = hue;
  // The sphere is relative to the block, so culling and picking add the block's offset themselves.
  // Object z is in game units, ten to a cell: z = 20 lifts the centre by 2.
  object.sphere = {x + shapeSphere.x, y + shapeSphere.y, z * 0.1f + shapeSphere.z, shapeSphere.radius};
  if (cStaticModel* model = shape.Model()) {
    object.light = MakeLightSet(*model, x, y, z, around, shareNormals);
    RasterIntoNeighbourhood(object, *model, around);
  }
  return object;
}

std::unique_ptr<cMotiveBasedLight> cMapblock3D::MakeLightSet(cStaticModel& model, int x, int y, int z,
                                                             const cMapblockNeighbourhood& around, bool shareNormals) {
  // Multiplying by 8.0 keeps the sum in double, where a large block coordinate cannot overflow as
  // it would in int.
  const double worldX = 8.0 * blockX_ + x, worldY = 8.0 * blockY_ + y;
  // Only a placement that shares normals, of a model with flag bit 0 set, goes through the light
  // nodes. The nodes take the position inside the block, while the light set takes the world
  // position.
  if (shareNormals && (model.Flags() & 1)) {
    return std::make_unique<cMotiveBasedLight_Tile>(
        model, worldX, worldY, float(z), lightNodes_.AssignNodes(model, float(x), float(y), float(z), around));
  }
  return std::make_unique<cMotiveBasedLight_Entity>(model, worldX, worldY, float(z));
}

void cMapblock3D::RasterIntoNeighbourhood(const cStaticObject& object, const cStaticModel& model,
                                          const cMapblockNeighbourhood& around) {
  RasterStaticModel(object.x, grid_, object.y, object.z, model.Raster());
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      cMapblock3D* neighbour = around[size_t((dy + 1) * 3 + dx + 1)];
      // This block was rastered above; without the check the middle entry would raster the model
      // into it a second time.
      if (!neighbour || neighbour == this) continue;
      // Each neighbour gets the position in its own coordinates: an object at x = 7 stands at -1
      // for the eastern block.
      RasterStaticModel(object.x - 8 * dx, neighbour->grid_, object.y - 8 * dy, object.z, model.Raster());
    }
  }
}

// Returns true only when this call built the block. The order of the steps matters: the statics
// come first, because they add normals for SmoothNormals, fill the raster that the ground light is
// given and mark water cells for SpreadWater.
bool cMapblock3D::Generate(const cMapblockNeighbourhood& around) {
  if (generated_) return false;
  pSceneLighting.ambient = {80, 90, 90};
  pSceneLighting.diffuse = {144, 144, 164};
  // Set before the loader is checked, so a block generated without a map loader stays empty and is
  // not tried again.
  generated_ = true;
  if (!pMapLoader) return false;

  MapBlockCells own, east, south, southEast;
  pMapLoader->LoadMapBlock(blockX_, blockY_, own);
  // Beyond the last coordinate there is no map: those cells stay zero.
  const bool hasEast = blockX_ < INT_MAX;
  const bool hasSouth = blockY_ < INT_MAX;
  if (hasEast) pMapLoader->LoadMapBlock(blockX_ + 1, blockY_, east);
  if (hasSouth) pMapLoader->LoadMapBlock(blockX_, blockY_ + 1, south);
  if (hasEast && hasSouth) pMapLoader->LoadMapBlock(blockX_ + 1, blockY_ + 1, southEast);
  BuildTerrain(own, east, south, southEast);

  for (const StaticRecord& record : pMapLoader->LoadStatics(blockX_, blockY_)) AddStatic(record, around);
  lightNodes_.SmoothNormals();
  // Has to come before RegisterStaticLights: afterwards the manager would also hold this block's
  // own lights, and the visit would add those a second time.
  pLightManager.ForEachLightReaching(blockX_, blockY_, [this](cLight3D* light) { AddLight(light); });
  RegisterStaticLights();
  // Only the ground gets its sun light here; that of the statics is left to Relight.
  sunChanged_ = true;
  groundLight_.CalcSunLight(pSceneLighting.ambient, pSceneLighting.diffuse, &pSceneLighting.sun, grid_, pMapbuffer);
  SpreadWater();
  return true;
}

// The manager owns the lights, and registeredLights_ only notes which ones this block brought in.
// AddLight of this block can be called while the loop runs, so it must not add or remove statics.
void cMapblock3D::RegisterStaticLights() {
  for (const cStaticObject& object : statics_) {
    const cStaticModel* model = object.light ? &object.light->Model() : nullptr;
    if (!model || !model->Light()) continue;
    const float worldX = float(8.0 * blockX_ + object.x), worldY = float(8.0 * blockY_ + object.y);
    // The manager hands the light to this block, the cached blocks of its range and the items.
    registeredLights_.push_back(pLightManager.AddLight(worldX, worldY, float(object.z), model->Light()));
  }
}

void cMapblock3D::AddLight(cLight3D* light) {
  for (cStaticObject& object : statics_) {
    if (object.light) object.light->AddLight(light);
  }
  groundLight_.AddLight(light);
}

void cMapblock3D::RemoveLight(const cLight3D* light) {
  groundLight_.RemoveLight(light);
  for (cStaticObject& object : statics_) {
    if (object.light) object.light->RemoveLight(light);
  }
  // The manager deletes a light after taking it from the blocks, so a pointer kept here would
  // dangle. Code that walks registeredLights_ while removing lights has to expect the list to
  // shrink.
  registeredLights_.erase(std::remove(registeredLights_.begin(), registeredLights_.end(), light),
                          registeredLights_.end());
}

void cMapblock3D::Relight() {
  sunChanged_ = false;
  lightNodes_.changed = false;
  const SceneLighting& lighting = pSceneLighting;
  for (cStaticObject& object : statics_) {
    if (object.light) object.light->CalcSunLight(lighting.ambient, lighting.diffuse, &lighting.sun);
  }
  groundLight_.CalcSunLight(lighting.ambient, lighting.diffuse, &lighting.sun, grid_, pMapbuffer);
}

// Gives the level of each source cell to the plain land touching it, up to the edge of the block.
// Cells filled this way carry no source bit, so water spreads by one cell only: a source at (2, 2)
// reaches (3, 3) but not (4, 4).
void cMapblock3D::SpreadWater() {
  static const int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int y = 0; y < kCells; ++y) {
    for (int x = 0; x < kCells; ++x) {
      uint32_t& word = words_[y * kCells + x];
      if (!(word & kWaterSource)) continue;
      word &= ~kWaterSource;
      for (const auto& step : kAround) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (nx < 0 || nx >= kCells || ny < 0 || ny >= kCells) continue;
        uint32_t& neighbour = words_[ny * kCells + nx];
        // Only untouched land is filled, so other water keeps its level, and a cell between two
        // sources takes that of the one scanned first.
        if (neighbour == kPlainLand) neighbour = word & kLevelMask;
      }
    }
  }
}

void cMapblock3D::UpdateCulling(int dx, int dy) {
  const float distance = SphereFrustumDistance(terrainSphere_, 8.0f * dx, 8.0f * dy);
  // A distance of 0 means that a side or the far plane rejected the terrain. Statics may still
  // rise into view from there, so they are tested one by one; a negative distance drops the whole
  // block.
  visibility_ = distance > 0 ? InView : (distance == 0 ? StaticsOnly : BehindCamera);
}

void cMapblock3D::Render(SceneMaker& scene, int dx, int dy, bool updateCulling, float offsetX, float offsetY) {
  drawn_ = true;
  glEnable(GL_CULL_FACE);
  if (updateCulling) UpdateCulling(dx, dy);
  // Statics are drawn from blocks whose terrain is out of view too: those are lit first as well.
  if (visibility_ != BehindCamera && NeedsRelight()) Relight();
  if (visibility_ == InView) {
    // Has to come before AddTerrain reads vertices_, the array whose address groundLight_ was
    // given in the constructor.
    groundLight_.Combine();
    // Asked every frame: the cache may have let a texture go since the last one. The cache may
    // also evict within this frame, so the scene holds what it will bind.
    // A cell of the same tile as the one before takes its texture: nothing was loaded between.
    unsigned textures[kCells * kCells];
    for (int i = 0; i < kCells * kCells; ++i) {
      if (i > 0 && tiles_[i] == tiles_[i - 1]) {
        textures[i] = textures[i - 1];
        continue;
      }
      Texture* texture = pTextureBuffer.GetGroundTexture(tiles_[i]);
      scene.Hold(texture);
      textures[i] = texture ? texture->GetName() : 0;
    }
    AddTerrain(scene, textures, offsetX, offsetY);
  }
  if (visibility_ == BehindCamera) return;
  if (updateCulling) {
    for (cStaticObject& object : statics_) {
      // The flag stays until the next culling update, so frames in between, and PickStatic too, go
      // by this decision.
      object.hidden = object.alpha == 0 || !SphereInFrustum(object.sphere, 8.0f * dx, 8.0f * dy);
    }
  }
  RenderStatics(scene, offsetX, offsetY);
}

void cMapblock3D::AddTerrain(SceneMaker& scene, const unsigned textures[64], float offsetX, float offsetY) const {
  for (int x = 0; x < kCells; ++x) {
    for (int y = 0; y < kCells; ++y) {
      const int corner = y * kVertices + x;
      // The corners go in as a zigzag, not as a ring: cell (2, 1) uses vertices 11, 20, 12 and 21,
      // nine to a row, and texture 10, eight to a row.
      scene.AddQuad(vertices_[corner], vertices_[corner + kVertices], vertices_[corner + 1],
                    vertices_[corner + kVertices + 1], textures[y * kCells + x], offsetX, offsetY, 0, 255);
    }
  }
}

void cMapblock3D::RenderStatics(SceneMaker& scene, float offsetX, float offsetY) {
  for (cStaticObject& object : statics_) {
    // The alpha is renewed even for hidden statics. Were the hidden test first, a static hidden at
    // alpha 0 would keep that 0, and the culling test would never show it again as it fades in.
    if (object.fader) object.alpha = FaderAlpha(*object.fader);
    if (object.hidden) continue;
    cStaticShape* shape = pStaticShapes ? pStaticShapes->GetShape(object.tileId) : nullptr;
    if (!shape) continue;
    // The model's vertex array is shared by all its placements: lit for this one, then drawn.
    if (object.light) object.light->Combine();
    shape->Render(scene, object.x + offsetX, object.y + offsetY, object.z * 0.1f, object.alpha);
  }
}

bool cMapblock3D::HasWater() const {
  // A cell word of 0 lacks the plain-land bit as well, so such a cell counts as water here and in
  // RenderWater.
  return std::any_of(words_.begin(), words_.end(), [](uint32_t word) { return !(word & kPlainLand); });
}

// The vertices are sent in block coordinates without an offset, so the modelview matrix in force
// has to place the block.
void cMapblock3D::RenderWater(int dx, int dy, bool updateCulling, float waterClock) {
  if (visibility_ == BehindCamera) return;
  // One unit of the clock runs through all 32 wave phases: 0.5 selects row 16, and 1.0 wraps round
  // to row 0.
  const float* waves = pWaterSineTable.entry[int(waterClock * 32) & 31];
  glDisable(GL_ALPHA_TEST);
  glColor4f(1, 1, 1, 1);
  glNormal3f(0, 0, 1);
  glBegin(GL_QUADS);
  for (int y = 0; y < kCells; ++y) {
    for (int x = 0; x < kCells; ++x) {
      uint32_t& word = words_[y * kCells + x];
      if (word & kPlainLand) continue;
      const int level = int(word & kLevelMask) - 128;
      if (updateCulling) {
        const Sphere cell{x + 0.5f, y + 0.5f, level * 0.1f, 1};
        // The result is kept in the cell's own word, so that frames without a culling update can
        // reuse it.
        word = SphereInFrustum(cell, 8.0f * dx, 8.0f * dy) ? word | kWaterInView : word & ~kWaterInView;
      }
      if (!(word & kWaterInView)) continue;
      static const int kCorners[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      for (const auto& corner : kCorners) {
        const int vx = x + corner[0];
        const int vy = y + corner[1];
        glTexCoord2f(vx / 8.0f, vy / 8.0f);
        // Cells that share a corner compute the same vx + vy and so the same wave height, which
        // leaves no cracks at equal levels. The mask of 7 carries this across blocks, since column
        // 8 here matches column 0 of the next.
        glVertex3f(float(vx), float(vy), (level + waves[(vx + vy) & 7]) * 0.1f);
      }
    }
  }
  glEnd();
  glEnable(GL_ALPHA_TEST);
}

int cMapblock3D::PickGround(const Vector3& origin, const Vector3& direction, float& distance, float offsetX,
                            float offsetY, int& z) const {
  // This early return leaves distance and z as the caller set them, whereas a miss further down
  // still sets distance to kFarAway.
  if (visibility_ == BehindCamera) return kNoGround;
  const Vector3 offset{offsetX, offsetY, 0};
  auto corner = [&](int x, int y) {
    const SceneVertex& v = vertices_[y * kVertices + x];
    return Vector3{v.x, v.y, v.z} + offset;
  };
  int hitCell = kNoGround;
  float nearest = kFarAway;
  for (int y = 0; y < kCells; ++y) {
    for (int x = 0; x < kCells; ++x) {
      const Vector3 p0 = corner(x + 1, y), p1 = corner(x + 1, y + 1), p2 = corner(x, y + 1), p3 = corner(x, y);
      for (const auto& triangle : {std::array<Vector3, 3>{p0, p2, p1}, std::array<Vector3, 3>{p0, p3, p2}}) {
        float t = 0;
        // Ground behind the ray's origin is not under the mouse.
        if (RayTriangleIntersect(triangle[0], triangle[1], triangle[2], direction, origin, t) && t >= 0 &&
            t < nearest) {
          nearest = t;
          hitCell = y * kCells + x;
        }
      }
    }
  }
  distance = nearest;
  // The height reported is that of the cell's first corner, not of the point hit: cell 19 reads
  // vertex (3, 2).
  if (hitCell != kNoGround) z = VertexHeight(hitCell % kCells, hitCell / kCells);
  return hitCell;
}

cStaticObject* cMapblock3D::PickStatic(const Vector3& origin, const Vector3& direction, float& distance,
                                       float offsetX, float offsetY, int zLimit) {
  if (!pStaticShapes) return nullptr;
  cStaticObject* best = nullptr;
  float nearest = 0;
  for (cStaticObject& object : statics_) {
    // Statics that are hidden, above the limit or even slightly faded are passed over, so the ray
    // reaches what lies behind them.
    if (object.hidden || object.alpha != 255 || object.z > zLimit) continue;
    float t = 0;
    const Vector3 centre{object.sphere.x + offsetX, object.sphere.y + offsetY, object.sphere.z};
    const float missSq = PointLineDistanceSq(direction, centre, origin, t);
    // A cheap test against the bounding sphere before the exact one; comparing squares saves a
    // root.
    if (t <= 0 || missSq >= object.sphere.radius * object.sphere.radius) continue;
    cStaticShape* shape = pStaticShapes->GetShape(object.tileId);
    float hit = 0;
    // The shape takes its z in game units.
    if (shape && shape->RayIntersect(origin, direction, object.x + offsetX, object.y + offsetY, float(object.z), hit) &&
        (!best || hit < nearest)) {
      best = &object;
      nearest = hit;
    }
  }
  // On a miss the caller's distance stays as it was.
  if (best) distance = nearest;
  return best;
}

int cMapblock3D::GetWalkZ(int x, int y, int z) const {
  if (x < 0 || x >= kCells || y < 0 || y >= kCells) return kWalkBlocked;
  const uint32_t kStandOn = 0xC0000600;
  const uint32_t kImpassable = 0x40;
  // Starts from the height of the terrain at the cell's first corner; statics can only raise it.
  int result = VertexHeight(x, y);
  for (const cStaticObject& object : statics_) {
    if (object.x != x || object.y != y) continue;
    const int top = object.z + object.tileHeight;
    // A step up of at most 7 is allowed: from z = 0 a top at 7 can be stood on and one at 8 is
    // ignored. The highest top within reach wins.
    if ((object.tileFlags & kStandOn) && top <= z + 7 && top > result) result = top;
    // Tested against the z passed in, not the height found so far. From z = 0 an impassable static
    // blocks when it starts at 5 or lower and its top is above 0; one starting at 6 leaves room to
    // pass beneath.
    if ((object.tileFlags & kImpassable) && z + 5 >= object.z && z < top) return kWalkBlocked;
  }
  return result;
}
