#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datawriter {

// The records of one model stream of the static-model file, as plain data.
struct ModelVertex {
  float x, y, z;
  float nx, ny, nz;
};

struct ModelCorner {
  uint32_t vertex;
  uint32_t unused[2] = {0, 0};
};

struct ModelFace {
  uint32_t vertices[3];
  uint32_t corners[3];
  uint32_t unused[3] = {0, 0, 0};
  float u[3], v[3];
  int32_t texture;     // an entry of the texture stream, or negative for the default art
  uint32_t flags = 0;  // bit 0: drawn from both sides
};

struct ModelLight {
  bool present = true;
  bool flickering = false;
  float x = 0, y = 0, z = 0;
  float radius = 1;
  uint8_t red = 255, green = 255, blue = 255;
  int32_t minDelay = 10, maxDelay = 20, amount = 100;
};

struct ModelEffect {
  std::string name;  // cut to 32 bytes
  float x = 0, y = 0, z = 0;
  uint32_t unused[3] = {0, 0, 0};
};

struct ModelRaster {
  uint32_t sizeX = 0, sizeY = 0, sizeZ = 0;
  int32_t offsetX = 0, offsetY = 0, offsetZ = 0;
  std::vector<uint8_t> cells;  // x outermost, then y, then z
};

struct StaticModelData {
  int32_t defaultTexture = 0;
  uint32_t flags = 0;
  std::vector<ModelVertex> vertices;
  std::vector<ModelCorner> corners;
  std::vector<std::array<uint8_t, 24>> extras;
  std::vector<ModelFace> faces;
  std::optional<ModelLight> light;
  std::optional<ModelEffect> effect;
  std::optional<ModelRaster> raster;
  float sphere[4] = {0, 0, 0, 0};  // centre x, y, z and radius
};

// A model stream: the 128-byte header, then the vertex, corner, extra and face tables and the
// light, effect and raster records that the model has.
std::vector<uint8_t> EncodeModelStream(const StaticModelData& model);

// An image of the texture stream: a whole image file (PNG, ...) and its colour key (red in
// bits 0-7, green in 8-15, blue in 16-23).
struct ModelTexture {
  std::string name;  // cut to 32 bytes
  std::vector<uint8_t> image;
  bool colorKeyed = false;
  uint32_t colorKey = 0;
};

// A name record: gives a texture id to the entry of that name.
struct ModelTextureName {
  int32_t id;
  std::string name;
};

// The texture stream: header, entry table, entries, name table.
std::vector<uint8_t> EncodeTextureStream(const std::vector<ModelTexture>& textures,
                                         const std::vector<ModelTextureName>& names);

// The static-model file: the container header, the texture stream, the model table and the
// model streams, in that order.
class ModelFileWriter {
 public:
  void AddTexture(const ModelTexture& texture) { textures_.push_back(texture); }
  void AddName(int32_t id, const std::string& name) { names_.push_back({id, name}); }
  // Models are written in the order they are added, a repeated id included.
  void AddModel(int32_t id, const StaticModelData& model) { AddModelStream(id, EncodeModelStream(model)); }
  void AddModelStream(int32_t id, std::vector<uint8_t> stream) { models_.push_back({id, std::move(stream)}); }

  std::vector<uint8_t> Bytes() const;

 private:
  struct Model {
    int32_t id;
    std::vector<uint8_t> stream;
  };
  std::vector<ModelTexture> textures_;
  std::vector<ModelTextureName> names_;
  std::vector<Model> models_;
};

}  // namespace datawriter
