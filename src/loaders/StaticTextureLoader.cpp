/*
 * Builds a catalogue of the images in a texture stream and decodes each one when it is first asked
 * for. Init reads the entry headers and links texture ids to entries by name; the name map is
 * needed just for that and is dropped afterwards. An entry keeps its position, size and colour
 * key, so the file must stay open for as long as textures may be requested. Success and failure
 * are both remembered per entry, which spares a second decode.
 */
#include "loaders/StaticTextureLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdint>
#include <cstring>

#include "BinaryFile.h"
#include "ByteReader.h"
#include "Exceptions.h"
#include "Logger.h"
#include "loaders/StaticModelFormat.h"
#include "renderer/Texture.h"

namespace {

const char kInvalidStream[] = "invalid texture stream";

// Names match on all 32 bytes once lower-cased, the bytes behind the terminating NUL as well.
std::string NameKey(ByteReader& reader) {
  std::string name(qxm::kNameSize, '\0');
  reader.Read(name.data(), name.size());
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
  // be.
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// SDL_image reads a PNG without looking at short reads, so a chunk that runs past the end of
// the data sends libpng on through stale bytes, possibly for ever. A PNG is decoded only when
// its chunks, from the signature to the end, fit in the data.
bool PngChunksFit(const std::vector<uint8_t>& bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Data without the PNG signature passes, leaving other formats to SDL_image.
  if (bytes.size() < 8 || memcmp(bytes.data(), kSignature, 8) != 0) return true;
  ByteReader chunks(bytes);
  chunks.Skip(8);
  // Twelve bytes is the smallest chunk: length, type and checksum, with no data.
  while (chunks.Remaining() >= 12) {
    const uint32_t length = chunks.U32BE();
    const uint32_t type = chunks.U32BE();
    // At least four bytes remain here, so the subtraction cannot wrap. With 20 bytes left before
    // the chunk, 12 remain now and a length of up to 8 fits beside the checksum.
    if (length > chunks.Remaining() - 4) return false;
    chunks.Skip(size_t(length) + 4);
    if (type == 0x49454E44) return true;  // IEND
  }
  // Running out of data before an IEND chunk counts as not fitting.
  return false;
}

void ReadOrThrow(BinaryFile& file, uint64_t offset, uint64_t length, std::vector<uint8_t>& out) {
  if (!file.ReadAt(offset, length, out)) THROWEXCEPTION(kInvalidStream);
}

}  // namespace

SurfacePtr cStaticTexture::Decode(BinaryFile& file, std::string& error) const {
  std::vector<uint8_t> bytes;
  // The size is passed to SDL as an int, so anything larger is refused before the read.
  if (dataSize_ > INT32_MAX || !file.ReadAt(dataPosition_, dataSize_, bytes)) {
    error = "image data outside the file";
    return nullptr;
  }
  if (!PngChunksFit(bytes)) {
    error = "PNG chunks run past the image data";
    return nullptr;
  }
  // The decoder closes the memory stream.
  SurfacePtr surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1));
  if (!surface) error = IMG_GetError();
  return surface;
}

Texture* cStaticTexture::Get(BinaryFile& file, size_t entry) {
  // After a failure texture_ is still empty, so this returns null without another read or log
  // line.
  if (texture_ || failed_) return texture_.Get();
  std::string error;
  SurfacePtr surface = Decode(file, error);
  if (!surface) {
    failed_ = true;
    pLog.WriteString("IMG_Load_RW: " + error + " (texture " + std::to_string(entry) + " of " + file.Path() + ")");
    return nullptr;
  }
  // The new texture stays in a local reference until the upload succeeds, so texture_ never holds
  // a half-made one.
  TextureRef texture = TextureRef::Adopt(new Texture);
  const bool loaded = colorKeyed_ ? LoadTextureColorKey(*texture.Get(), surface.get(), int32_t(colorKey_))
                                  : texture->LoadFromSurface(surface.get(), GL_LINEAR);
  if (!loaded) {
    failed_ = true;
    return nullptr;
  }
  texture_ = std::move(texture);
  return texture_.Get();
}

void cStaticTextureLoader::Init(BinaryFile* file, uint64_t start, uint64_t size) {
  DeInit();
  QUARN_ASSERT(file);
  if (size < qxm::kTextureStreamHeaderSize) THROWEXCEPTION("invalid texture stream size (<headersize)");
  std::vector<uint8_t> bytes;
  ReadOrThrow(*file, start, qxm::kTextureStreamHeaderSize, bytes);
  ByteReader header(bytes);
  if (!qxm::ReadMagic(header, "QX3F")) THROWEXCEPTION(kInvalidStream);
  header.Skip(4);
  if (header.U32() != qxm::kVersion) THROWEXCEPTION("texture stream has an invalid version!");
  const uint32_t entryTable = header.U32(), entryCount = header.U32();
  const uint32_t nameTable = header.U32(), nameCount = header.U32();

  // ReadEntries and ReadNames read through file_, so it is set first. If either throws, the
  // catalogue stays partly filled until DeInit, which the container's loader calls on failure.
  file_ = file;
  std::unordered_map<std::string, size_t> byName;
  ReadEntries(start, size, entryTable, entryCount, byName);
  ReadNames(start, size, nameTable, nameCount, byName);
}

// Offsets in the tables count from the start of the stream: they are checked against its size, and
// `start` is added for the file read. For a stream at 1000, an entry at offset 200 begins at file
// position 1200, and its image data follows the entry header.
void cStaticTextureLoader::ReadEntries(uint64_t start, uint64_t size, uint64_t tableOffset, uint32_t count,
                                       std::unordered_map<std::string, size_t>& byName) {
  if (!qxm::TableInside(tableOffset, count, qxm::kTextureTableRecordSize, size)) THROWEXCEPTION(kInvalidStream);
  std::vector<uint8_t> bytes, headerBytes;
  ReadOrThrow(*file_, start + tableOffset, count * qxm::kTextureTableRecordSize, bytes);
  ByteReader table(bytes);
  entries_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t offset = table.U32(), entrySize = table.U32();
    if (entrySize < qxm::kTextureEntryHeaderSize || !qxm::TableInside(offset, 1, entrySize, size))
      THROWEXCEPTION(kInvalidStream);
    ReadOrThrow(*file_, start + offset, qxm::kTextureEntryHeaderSize, headerBytes);
    ByteReader header(headerBytes);
    header.Skip(32);
    std::string name = NameKey(header);
    header.Skip(8);
    const uint32_t dataSize = header.U32(), colorKey = header.U32(), flags = header.U32();
    // The image must fill the entry exactly. The earlier size check keeps this subtraction from
    // wrapping.
    if (dataSize != entrySize - qxm::kTextureEntryHeaderSize) THROWEXCEPTION(kInvalidStream);
    entries_.push_back(std::make_unique<cStaticTexture>(start + offset + qxm::kTextureEntryHeaderSize, dataSize,
                                                        (flags & 1) != 0, colorKey));
    // When two entries have the same name, the first keeps it; the later one can still be reached
    // by index.
    byName.emplace(std::move(name), i);
  }
}

void cStaticTextureLoader::ReadNames(uint64_t start, uint64_t size, uint64_t tableOffset, uint32_t count,
                                     const std::unordered_map<std::string, size_t>& byName) {
  if (!qxm::TableInside(tableOffset, count, qxm::kTextureNameRecordSize, size)) THROWEXCEPTION(kInvalidStream);
  std::vector<uint8_t> bytes;
  ReadOrThrow(*file_, start + tableOffset, count * qxm::kTextureNameRecordSize, bytes);
  ByteReader table(bytes);
  for (uint32_t k = 0; k < count; ++k) {
    const int32_t id = table.S32();
    // The key is read for each record, whether or not it matches, because that moves the reader on
    // to the next id.
    auto found = byName.find(NameKey(table));
    // Names without an entry are ignored, so a later record may still supply that id. Once an id
    // is linked, further records for it change nothing.
    if (found != byName.end()) entryOfId_.emplace(id, found->second);
  }
}

void cStaticTextureLoader::DeInit() {
  entries_.clear();
  entryOfId_.clear();
  file_ = nullptr;
}

// Entry 0 is a valid result, so callers test for a negative value.
int cStaticTextureLoader::EntryOfId(int32_t id) const {
  auto found = entryOfId_.find(id);
  return found == entryOfId_.end() ? -1 : int(found->second);
}

Texture* cStaticTextureLoader::GetTexture(size_t index) {
  QUARN_ASSERT(file_ && index < entries_.size());
  return entries_[index]->Get(*file_, index);
}
