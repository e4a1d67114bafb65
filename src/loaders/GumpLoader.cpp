/*
 * Finds a gump through the index or its patch, decodes it and hands it out as pixels or as a
 * texture. Both texture methods go through the same decoding step, which logs a damaged entry,
 * while an absent one fails silently. The lookups need open files, as the assertions state.
 */
#include "loaders/GumpLoader.h"

#include "Exceptions.h"
#include "loaders/GroundTextures.h"
#include "loaders/GumpDecoder.h"

void cGumpLoader::Init(const std::string& dataPath, const std::string& indexPath) {
  files_.Open(dataPath, indexPath, kGroundTextureFileMissing);
}

void cGumpLoader::DeInit() { files_.Close(); }

bool cGumpLoader::DecodeGump(int id, PixelImage& out) {
  QUARN_ASSERT(IsOpen());
  out = PixelImage();
  EntryLocation where;
  if (!files_.Find(id, where)) return false;
  // The unsigned cast keeps a width of 0x8000 or more from turning negative in the shift. An extra
  // of 0x002C0015 means 44 x 21.
  int width = int(uint32_t(where.entry.extra) >> 16);
  int height = where.entry.extra & 0xFFFF;
  std::vector<uint8_t> bytes;
  // This reason stands when the read fails, because the decoder then does not run to set its own.
  std::string error = "entry outside the file";
  if (!cIndexedFile::ReadEntry(where, bytes) || !DecodeGumpBytes(bytes, width, height, out, error)) {
    cIndexedFile::LogDamaged(where, id, error);
    out = PixelImage();
    return false;
  }
  return true;
}

Texture* cGumpLoader::LoadGump(int id) {
  PixelImage image;
  return DecodeGump(id, image) ? image.Upload(GL_NEAREST, true) : nullptr;
}

Texture* cGumpLoader::LoadGumpTiled(int id, int width, int height) {
  PixelImage gump, tiled;
  if (!DecodeGump(id, gump) || !TileGump(gump, width, height, tiled)) return nullptr;
  return tiled.Upload(GL_NEAREST, false);
}

// Looks only at the entry's location, so a gump that exists can still fail to decode.
bool cGumpLoader::GumpExists(int id) {
  QUARN_ASSERT(IsOpen());
  EntryLocation where;
  return files_.Find(id, where);
}

void cGumpLoader::GetGumpSize(int id, int& width, int& height) {
  QUARN_ASSERT(IsOpen());
  width = height = 0;
  EntryLocation where;
  if (!files_.Find(id, where)) return;
  width = int(uint32_t(where.entry.extra) >> 16);
  height = where.entry.extra & 0xFFFF;
}
