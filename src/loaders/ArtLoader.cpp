/*
 * Finds art entries by id, decodes them into a PixelImage and, for the Load methods, uploads that
 * as a texture. The Decode methods do the lookup and log damaged entries, so a Load method has
 * only to turn failure into null. Init has to come first, because lookups assert that the files
 * are open.
 */
#include "loaders/ArtLoader.h"

#include "Exceptions.h"
#include "loaders/ArtDecoder.h"

void cArtLoader::Init(const std::string& dataPath, const std::string& indexPath) {
  files_.Open(dataPath, indexPath, "Could not load art file: ");
}

void cArtLoader::DeInit() { files_.Close(); }

Texture* cArtLoader::LoadArt(int id, bool powerOfTwo, bool clearBorder) {
  QUARN_ASSERT(IsOpen());
  if (id < 0 || id >= Count()) return nullptr;
  return id >= kFirstStatic ? LoadStaticArt(id, powerOfTwo, clearBorder) : LoadGroundArt(id);
}

Texture* cArtLoader::LoadGroundArt(int id) {
  PixelImage image;
  return DecodeGroundArt(id, image) ? image.Upload(GL_LINEAR, false) : nullptr;
}

Texture* cArtLoader::LoadStaticArt(int id, bool powerOfTwo, bool clearBorder) {
  PixelImage image;
  return DecodeStaticArt(id, powerOfTwo, clearBorder, image) ? image.Upload(GL_LINEAR, powerOfTwo) : nullptr;
}

bool cArtLoader::DecodeGroundArt(int id, PixelImage& out) {
  QUARN_ASSERT(IsOpen());
  EntryLocation where;
  // An id of the other kind is refused like an absent one, without a log line.
  if (id >= kFirstStatic || !files_.Find(id, where)) return false;
  std::vector<uint8_t> bytes;
  // Reads just the 2024 bytes of colours, leaving the padding out.
  if (!cIndexedFile::Read(where, kLandTileBytes, bytes) || !DecodeLandTile(bytes, out)) {
    cIndexedFile::LogDamaged(where, id, "land tile outside the file");
    return false;
  }
  return true;
}

bool cArtLoader::DecodeStaticArt(int id, bool powerOfTwo, bool clearBorder, PixelImage& out) {
  QUARN_ASSERT(IsOpen());
  EntryLocation where;
  if (id < kFirstStatic || !files_.Find(id, where)) return false;
  std::vector<uint8_t> bytes;
  // This text covers a failed read; the decoder replaces it with its own reason.
  std::string error = "entry outside the file";
  // The :: reaches the free decoder function, which this method's name hides.
  if (!cIndexedFile::ReadEntry(where, bytes) || !::DecodeStaticArt(bytes, powerOfTwo, clearBorder, out, error)) {
    cIndexedFile::LogDamaged(where, id, error);
    return false;
  }
  return true;
}
