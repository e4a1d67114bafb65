/*
 * Decodes square ground textures and uploads them on request. The index entry's extra value
 * decides the side, the length must agree with it exactly, and only then are the bytes read and
 * widened to opaque pixels. The files must have been opened by Init before a lookup.
 */
#include "loaders/GroundTextures.h"

#include "Exceptions.h"
#include "loaders/Color16.h"

bool DecodeGroundTextureBytes(const std::vector<uint8_t>& bytes, int size, PixelImage& out) {
  if (bytes.size() != size_t(size) * size_t(size) * 2) return false;
  out.Allocate(size, size);
  out.imageWidth = out.imageHeight = 0;
  // Colours are stored low byte first: the bytes 0x00, 0x7C make 0x7C00, pure red.
  for (size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = Color16To32Opaque(uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
  return true;
}

void cGroundTextureLoader::Init(const std::string& dataPath, const std::string& indexPath) {
  files_.Open(dataPath, indexPath, kGroundTextureFileMissing);
}

void cGroundTextureLoader::DeInit() { files_.Close(); }

Texture* cGroundTextureLoader::LoadTexture(int id) {
  PixelImage image;
  return DecodeTexture(id, image) ? image.Upload(GL_LINEAR, false) : nullptr;
}

bool cGroundTextureLoader::DecodeTexture(int id, PixelImage& out) {
  QUARN_ASSERT(IsOpen());
  EntryLocation where;
  if (!files_.Find(id, where)) return false;
  // A side of 128 requires 32768 bytes, a side of 64 requires 8192.
  int size = where.entry.extra == 1 ? 128 : 64;
  std::vector<uint8_t> bytes;
  if (where.entry.length != size * size * 2) {
    cIndexedFile::LogDamaged(where, id, "length " + std::to_string(where.entry.length) + " for a texture of " +
                                            std::to_string(size) + " x " + std::to_string(size));
    return false;
  }
  if (!cIndexedFile::ReadEntry(where, bytes) || !DecodeGroundTextureBytes(bytes, size, out)) {
    cIndexedFile::LogDamaged(where, id, "entry outside the file");
    return false;
  }
  return true;
}
