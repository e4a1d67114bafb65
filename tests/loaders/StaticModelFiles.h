#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "datawriter/ByteWriter.h"
#include "datawriter/ModelWriter.h"
#include "datawriter/TextureWriter.h"
#include "loaders/StaticModelLoader.h"
#include "support/ScratchDir.h"

// One triangle over the cell's south-west half at the height given, textured with entry 0 of
// the texture stream.
inline datawriter::StaticModelData Triangle(float z = 0) {
  datawriter::StaticModelData model;
  model.vertices = {{0, 0, z, 0, 0, 1}, {1, 0, z, 0, 0, 1}, {0, 1, z, 0, 0, 1}};
  model.corners = {{0}, {1}, {2}};
  datawriter::ModelFace face{{0, 1, 2}, {0, 1, 2}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, 0};
  model.faces = {face};
  model.sphere[0] = model.sphere[1] = 0.5f, model.sphere[2] = z, model.sphere[3] = 1;
  return model;
}

// A texture-stream entry: a PNG of one colour (0xRRGGBB), 24-bit unless it has alpha.
inline datawriter::ModelTexture TextureOf(const std::string& name, uint32_t rgb) {
  datawriter::ModelTexture texture;
  texture.name = name;
  std::string error;
  datawriter::PngBytes(datawriter::ImageRGBA(4, 4, rgb << 8 | 0xFF), false, texture.image, error);
  return texture;
}

// A static-model file that a test builds with the data writer and may then damage byte by
// byte, written to a scratch folder and read by a loader of its own.
struct ModelFile {
  datawriter::ModelFileWriter writer;
  std::vector<uint8_t> bytes;
  testsupport::ScratchDir dir;
  cStaticModelLoader loader;

  // A file with one texture, "stone", named by id 1, and the given model as 0x100.
  static ModelFile With(const datawriter::StaticModelData& model) {
    ModelFile file;
    file.writer.AddTexture(TextureOf("stone", 0x808080));
    file.writer.AddName(1, "stone");
    file.writer.AddModel(0x100, model);
    file.Build();
    return file;
  }

  ModelFile() = default;
  ModelFile(ModelFile&& other) : writer(std::move(other.writer)), bytes(std::move(other.bytes)) {}

  void Build() { bytes = writer.Bytes(); }
  uint32_t U32At(size_t offset) const {
    uint32_t value;
    memcpy(&value, &bytes[offset], 4);
    return value;
  }
  void SetU32(size_t offset, uint32_t value) { memcpy(&bytes[offset], &value, 4); }
  // Where the parts of the file begin, as its headers say.
  size_t TextureStream() const { return U32At(20); }
  size_t ModelTable() const { return U32At(12); }
  size_t FirstModel() const { return U32At(ModelTable() + 4); }

  std::string Path() const { return dir.File("models.qxm"); }
  // The message with which Init ends, or "" when the file loads.
  std::string Load() {
    datawriter::WriteFile(Path(), bytes);
    try {
      loader.Init(Path());
      return "";
    } catch (const cException& e) {
      return e.GetMessage();
    }
  }
};
