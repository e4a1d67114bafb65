/*
 * Serialises static models and their textures into one binary file. Each encoder first writes its
 * variable-sized parts into side buffers, noting offsets and sizes, and then puts a fixed-size
 * header that holds them in front. Offsets inside a model or texture stream count from the start
 * of that stream, so ModelFileWriter can place finished streams anywhere and has to record only
 * their own positions. The header and record size constants must match the bytes actually written,
 * because the offsets are computed from them.
 */
#include "datawriter/ModelWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

namespace {

constexpr uint32_t kVersion = 2;
// Equals the bytes EncodeModelStream writes ahead of the body; a field added there has to come out
// of the zero padding, or every offset shifts.
constexpr uint32_t kModelHeaderSize = 128;

void Magic(ByteWriter& out, const char* magic) {
  for (int i = 0; i < 4; ++i) out.U8(uint8_t(magic[i]));
}

void Zeros(ByteWriter& out, size_t n) {
  for (size_t i = 0; i < n; ++i) out.U8(0);
}

void Light(ByteWriter& out, const ModelLight& light) {
  out.U8(light.present ? 1 : 0);
  out.U8(light.flickering ? 1 : 0);
  out.F32(light.x), out.F32(light.y), out.F32(light.z);
  out.F32(light.radius);
  out.U8(light.red), out.U8(light.green), out.U8(light.blue);
  out.S32(light.minDelay), out.S32(light.maxDelay), out.S32(light.amount);
  Zeros(out, 16);
}

void Effect(ByteWriter& out, const ModelEffect& effect) {
  out.FixedString(effect.name, 32);
  out.F32(effect.x), out.F32(effect.y), out.F32(effect.z);
  for (uint32_t value : effect.unused) out.U32(value);
  Zeros(out, 24);
}

void Raster(ByteWriter& out, const ModelRaster& raster) {
  out.U32(raster.sizeX), out.U32(raster.sizeY), out.U32(raster.sizeZ);
  out.S32(raster.offsetX), out.S32(raster.offsetY), out.S32(raster.offsetZ);
  out.Bytes(raster.cells);
}

}  // namespace

std::vector<uint8_t> EncodeModelStream(const StaticModelData& model) {
  ByteWriter body;
  // The position in the finished stream of the next body byte: the body starts right behind the
  // header, so an empty body gives 128.
  auto here = [&] { return uint32_t(kModelHeaderSize + body.Size()); };
  const uint32_t vertexOffset = here();
  for (const ModelVertex& v : model.vertices) {
    for (float f : {v.x, v.y, v.z, v.nx, v.ny, v.nz}) body.F32(f);
  }
  const uint32_t cornerOffset = here();
  for (const ModelCorner& corner : model.corners) {
    body.U32(corner.vertex), body.U32(corner.unused[0]), body.U32(corner.unused[1]);
  }
  const uint32_t extraOffset = here();
  for (const auto& extra : model.extras) body.Bytes({extra.begin(), extra.end()});
  const uint32_t faceOffset = here();
  for (const ModelFace& face : model.faces) {
    for (uint32_t vertex : face.vertices) body.U32(vertex);
    for (uint32_t corner : face.corners) body.U32(corner);
    for (uint32_t value : face.unused) body.U32(value);
    for (int i = 0; i < 3; ++i) body.F32(face.u[i]), body.F32(face.v[i]);
    body.S32(face.texture);
    body.U32(face.flags);
  }
  // Offset 0 marks a missing record. It can't be mistaken for a real one, since body offsets start
  // at 128.
  const uint32_t lightOffset = model.light ? here() : 0;
  if (model.light) Light(body, *model.light);
  const uint32_t effectOffset = model.effect ? here() : 0;
  if (model.effect) Effect(body, *model.effect);
  const uint32_t rasterOffset = model.raster ? here() : 0;
  if (model.raster) Raster(body, *model.raster);

  ByteWriter out;
  Magic(out, "QX3G");
  // The body is complete by now, so this is the size of the whole stream, header included.
  out.U32(here());
  out.U32(kVersion);
  out.S32(model.defaultTexture);
  out.U32(model.flags);
  out.U32(vertexOffset), out.U32(uint32_t(model.vertices.size()));
  // The header lists faces before corners although the body holds them the other way round; the
  // offsets tie the two together.
  out.U32(faceOffset), out.U32(uint32_t(model.faces.size()));
  out.U32(cornerOffset), out.U32(uint32_t(model.corners.size()));
  out.U32(extraOffset), out.U32(uint32_t(model.extras.size()));
  Zeros(out, 8);
  out.U32(lightOffset);
  for (float f : model.sphere) out.F32(f);
  out.U32(rasterOffset);
  Zeros(out, 8);
  out.U32(effectOffset);
  Zeros(out, 32);
  out.Bytes(body.Data());
  return out.Data();
}

std::vector<uint8_t> EncodeTextureStream(const std::vector<ModelTexture>& textures,
                                         const std::vector<ModelTextureName>& names) {
  constexpr uint32_t kHeaderSize = 64, kEntryHeaderSize = 96;
  const uint32_t entryTable = kHeaderSize;
  // Entries start behind the table of 8-byte offset and size pairs. With two images of 100 and 50
  // bytes the first entry is at 64 + 16 = 80, the second at 80 + 196 = 276, and next ends at 422.
  uint32_t next = entryTable + uint32_t(textures.size()) * 8;
  ByteWriter table, entries;
  for (const ModelTexture& texture : textures) {
    // The 96 bytes are the fields written below ahead of the image, padding included.
    const uint32_t size = kEntryHeaderSize + uint32_t(texture.image.size());
    table.U32(next), table.U32(size);
    next += size;
    Zeros(entries, 32);
    entries.FixedString(texture.name, 32);
    Zeros(entries, 8);
    entries.U32(uint32_t(texture.image.size()));
    entries.U32(texture.colorKey);
    entries.U32(texture.colorKeyed ? 1 : 0);
    Zeros(entries, 12);
    entries.Bytes(texture.image);
  }
  ByteWriter out;
  Magic(out, "QX3F");
  out.U32(0);
  out.U32(kVersion);
  out.U32(entryTable), out.U32(uint32_t(textures.size()));
  // After the loop next is the end of the last entry, which is where the name records begin.
  out.U32(next), out.U32(uint32_t(names.size()));
  Zeros(out, 36);
  out.Bytes(table.Data());
  out.Bytes(entries.Data());
  for (const ModelTextureName& name : names) {
    out.S32(name.id);
    out.FixedString(name.name, 32);
  }
  return out.Data();
}

std::vector<uint8_t> ModelFileWriter::Bytes() const {
  constexpr uint32_t kHeaderSize = 64, kTableRecordSize = 28;
  const std::vector<uint8_t> textures = EncodeTextureStream(textures_, names_);
  const uint32_t textureOffset = kHeaderSize;
  const uint32_t tableOffset = textureOffset + uint32_t(textures.size());
  // Streams follow the table of 28-byte records. With a texture stream of 100 bytes and models of
  // 200 and 300, the table is at 164, the models are at 220 and 420, and next ends at 720, the
  // size of the file.
  uint32_t next = tableOffset + uint32_t(models_.size()) * kTableRecordSize;
  ByteWriter table, streams;
  for (const Model& model : models_) {
    table.S32(model.id), table.U32(next), table.U32(uint32_t(model.stream.size()));
    Zeros(table, 16);
    next += uint32_t(model.stream.size());
    streams.Bytes(model.stream);
  }
  ByteWriter out;
  Magic(out, "QX3D");
  out.U32(next);
  out.U32(kVersion);
  out.U32(tableOffset), out.U32(uint32_t(models_.size()));
  out.U32(textureOffset), out.U32(uint32_t(textures.size()));
  Zeros(out, 36);
  out.Bytes(textures);
  out.Bytes(table.Data());
  out.Bytes(streams.Data());
  return out.Data();
}

}  // namespace datawriter
