/*
 * Loads the container file in dependency order: header, texture catalogue, model table, then the
 * models themselves. Each model keeps a pointer to the catalogue and resolves its faces against
 * the catalogue's entry count, so the textures have to be in place before the first model is
 * built. A failure after the file is opened tears everything down and passes the error on, so a
 * failed Init leaves nothing loaded.
 */
#include "loaders/StaticModelLoader.h"

#include <vector>

#include "ByteReader.h"
#include "Exceptions.h"
#include "loaders/StaticModelFormat.h"

namespace {

const char kInvalidFile[] = "invalid model file";

}  // namespace

void cStaticModelLoader::Init(const std::string& path) {
  DeInit();
  if (!file_.Open(path)) THROWEXCEPTION("model file not found: " + path);
  try {
    const uint64_t size = file_.Size();
    if (size < qxm::kContainerHeaderSize) THROWEXCEPTION("invalid model size (<headersize)");
    std::vector<uint8_t> bytes;
    if (!file_.ReadAt(0, qxm::kContainerHeaderSize, bytes)) THROWEXCEPTION(kInvalidFile);
    ByteReader header(bytes);
    if (!qxm::ReadMagic(header, "QX3D")) THROWEXCEPTION(kInvalidFile);
    const uint32_t sizeField = header.U32();
    if (header.U32() != qxm::kVersion) THROWEXCEPTION("model file has an invalid version!");
    if (sizeField != size) THROWEXCEPTION("invalid model file size");
    const uint32_t tableOffset = header.U32(), modelCount = header.U32();
    const uint32_t textureOffset = header.U32(), textureSize = header.U32();
    // The texture stream is checked as a table of one record that is textureSize bytes long.
    if (!qxm::TableInside(tableOffset, modelCount, qxm::kModelTableRecordSize, size) ||
        !qxm::TableInside(textureOffset, 1, textureSize, size))
      THROWEXCEPTION(kInvalidFile);
    textures_.Init(&file_, textureOffset, textureSize);
    ReadTable(tableOffset, modelCount);
    ReadModels();
  } catch (...) {
    DeInit();
    throw;
  }
}

void cStaticModelLoader::ReadTable(uint64_t offset, uint32_t count) {
  std::vector<uint8_t> bytes;
  if (!file_.ReadAt(offset, count * qxm::kModelTableRecordSize, bytes)) THROWEXCEPTION(kInvalidFile);
  ByteReader table(bytes);
  for (uint32_t i = 0; i < count; ++i) {
    TableRecord record;
    record.id = table.S32();
    record.offset = table.U32();
    record.size = table.U32();
    // A record is 28 bytes: three 32-bit fields that are kept, and 16 bytes that are passed over.
    table.Skip(16);
    // The first record of an id wins.
    table_.emplace(record.id, record);
  }
}

void cStaticModelLoader::ReadModels() {
  std::vector<uint8_t> stream;
  // Offsets count from the start of the container. The map yields ascending ids, so with several
  // bad models the lowest id decides the error.
  for (const auto& [id, record] : table_) {
    if (!file_.ReadAt(record.offset, record.size, stream)) THROWEXCEPTION(kInvalidFile);
    models_.emplace(id, std::make_unique<cStaticModel>(&textures_, stream));
  }
}

void cStaticModelLoader::DeInit() {
  // Teardown runs against the direction of the pointers: models point to the catalogue, and the
  // catalogue to the file.
  models_.clear();
  table_.clear();
  textures_.DeInit();
  file_.Close();
}

cStaticModel* cStaticModelLoader::GetModel(int id) const {
  auto found = models_.find(id);
  return found == models_.end() ? nullptr : found->second.get();
}

Texture* cStaticModelLoader::GetTexture(int id) {
  if (!IsLoaded()) return nullptr;
  const int entry = textures_.EntryOfId(id);
  return entry < 0 ? nullptr : textures_.GetTexture(size_t(entry));
}
