#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "BinaryFile.h"
#include "loaders/StaticModels.h"
#include "loaders/StaticTextureLoader.h"
#include "renderer/3d/StaticShape.h"

// The static-model file (data/models.qxm): the 3D models of static tiles and items by tile id
// and the texture stream they and the ground share. The models are parsed at Init; the file
// stays open until DeInit, because textures are decoded when first drawn.
class cStaticModelLoader : public cStaticShapeSource {
 public:
  // One record of the model table.
  struct TableRecord {
    int32_t id;
    uint32_t offset;
    uint32_t size;
  };

  ~cStaticModelLoader() override { DeInit(); }

  // Throws "model file not found: " and the path, "invalid model size (<headersize)",
  // "invalid model file", "model file has an invalid version!", "invalid model file size",
  // or the first error of the texture stream or of a model stream.
  void Init(const std::string& path);
  void DeInit();
  bool IsLoaded() const { return file_.IsOpen(); }

  // Null for an id without a model, and while no file is loaded.
  cStaticModel* GetModel(int id) const;
  cStaticShape* GetShape(int tileId) override { return GetModel(tileId); }
  // The texture that the name table gives to an id (a land tile's ground texture), or null;
  // null as well while no file is loaded.
  Texture* GetTexture(int id);

  const std::map<int32_t, TableRecord>& Table() const { return table_; }
  cStaticTextureLoader& Textures() { return textures_; }

 private:
  void ReadTable(uint64_t offset, uint32_t count);
  void ReadModels();

  std::map<int32_t, TableRecord> table_;
  std::unordered_map<int32_t, std::unique_ptr<cStaticModel>> models_;
  BinaryFile file_;
  cStaticTextureLoader textures_;
};

extern cStaticModelLoader pStaticModelLoader;
