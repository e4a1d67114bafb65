#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "loaders/StaticModelRaster.h"
#include "renderer/3d/SceneVertex.h"
#include "renderer/3d/StaticShape.h"

class ByteReader;
class Texture;
class cStaticTextureLoader;

// A point light that a model carries (a lamp, a brazier), placed at the model's position
// plus the offset; a flickering one varies its strength between the delays (ms) by up to
// `amount` percent.
struct cStaticModelLight {
  // Reads the record behind its "present" byte. Throws "invalid light radius" (below 0.1, or
  // not a number), "invalid flicker min delay" (below 10), "invalid flicker max delay" (below
  // the minimum + 10) or "invalid flicker amount" (outside 1..100), steady lights included.
  explicit cStaticModelLight(ByteReader& record);

  bool flickering = false;
  float x = 0, y = 0, z = 0;
  float radius = 0;
  uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  int minDelay = 0, maxDelay = 0, amount = 0;
};

// The particle effect a model starts (a fire), by its name in the particle definitions, at
// the model's position plus the offset.
struct cStaticModelEffect {
  explicit cStaticModelEffect(ByteReader& record);

  std::string name;  // at most 32 characters
  float x = 0, y = 0, z = 0;
  uint32_t unused[3] = {0, 0, 0};
};

// A shared vertex of a model with its normal, in model units (cells, and tenths of game z).
struct StaticModelVertex {
  float x, y, z;
  float nx, ny, nz;
};

// A corner of the model's vertex array; several corners may share a vertex.
struct StaticModelCorner {
  uint32_t vertex;
  uint32_t unused[2];
};

using StaticModelExtra = std::array<uint8_t, 24>;

struct StaticModelFace {
  enum class TextureSource : uint8_t { None, Art, Stream };

  uint32_t vertices[3];
  uint32_t corners[3];
  uint32_t unused[3];
  float u[3], v[3];
  int64_t textureId;  // a negative id in the file is kept as minus the model's default texture
  uint32_t flags;     // bit 0: drawn from both sides
  // Where the face's texture comes from, worked out at load: an art id, an entry of the
  // texture stream, or none (an id that names neither is drawn without texture).
  TextureSource source;
  uint32_t texture;
};

// The 3D shape of one static tile or item, parsed from its model stream: vertices with
// normals, textured triangles, an optional light and effect, a voxel raster and a bounding
// sphere. Its vertex array (one entry per corner) is what drawing copies into the scene.
class cStaticModel : public cStaticShape {
 public:
  static constexpr float kNoHit = 100000000.0f;

  // Parses a whole model stream. Throws "invalid model size (<headersize)", "invalid model
  // stream", "model stream has an invalid version!", "invalid model stream size", the light's
  // and the raster's errors. The texture catalogue must outlive the model.
  cStaticModel(cStaticTextureLoader* textures, const std::vector<uint8_t>& stream);

  Sphere BoundingSphere() const override { return sphere_; }
  void Render(SceneMaker& scene, float x, float y, float z, uint8_t alpha) override;
  // Only faces in front of the ray's origin count; without a hit the distance is kNoHit.
  bool RayIntersect(const Vector3& origin, const Vector3& direction, float x, float y, float z,
                    float& distance) override;
  cStaticModel* Model() override { return this; }

  int32_t DefaultTexture() const { return defaultTexture_; }
  // Bit 0: lit with the smoothed normals of the tiles around it.
  uint32_t Flags() const { return flags_; }
  const std::vector<StaticModelVertex>& VertexRecords() const { return vertexRecords_; }
  const std::vector<StaticModelCorner>& Corners() const { return corners_; }
  const std::vector<StaticModelExtra>& Extras() const { return extras_; }
  const std::vector<StaticModelFace>& Faces() const { return faces_; }
  // One entry per corner; the lighting writes its colours, drawing its texture coordinates.
  std::vector<SceneVertex>& VertexArray() { return vertexArray_; }
  const cStaticModelLight* Light() const { return light_.get(); }
  const cStaticModelEffect* Effect() const { return effect_.get(); }
  const cStaticModelRaster& Raster() const { return raster_; }

 private:
  void ReadVertices(ByteReader& table, uint32_t count);
  void ReadCorners(ByteReader& table, uint32_t count);
  void ReadFaces(ByteReader& table, uint32_t count);
  void ResolveTexture(StaticModelFace& face) const;
  Texture* FaceTexture(const StaticModelFace& face) const;

  cStaticTextureLoader* textures_;
  int32_t defaultTexture_ = 0;
  uint32_t flags_ = 0;
  std::vector<StaticModelVertex> vertexRecords_;
  std::vector<StaticModelCorner> corners_;
  std::vector<StaticModelExtra> extras_;
  std::vector<StaticModelFace> faces_;
  std::vector<SceneVertex> vertexArray_;
  std::unique_ptr<cStaticModelLight> light_;
  std::unique_ptr<cStaticModelEffect> effect_;
  cStaticModelRaster raster_;
  Sphere sphere_;
};
