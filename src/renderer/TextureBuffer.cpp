#include "renderer/TextureBuffer.h"

#include "loaders/ArtLoader.h"
#include "loaders/GroundTextures.h"
#include "loaders/StaticModelLoader.h"

TextureBuffer::TextureBuffer() {
  ground_.SetLimit(kGroundLimit);
  art_.SetLimit(kArtLimit);
  ground_.Reset(kLandIds);
  art_.Reset(kArtSlots);
  ground_.SetOwns(true);
  art_.SetOwns(true);
}

TextureBuffer::~TextureBuffer() { Reset(); }

void TextureBuffer::Reset() {
  ground_.Reset(ground_.Count());
  art_.Reset(art_.Count());
}

Texture* TextureBuffer::GetGroundTexture(int id) {
  if (id < 0 || id >= kLandIds) return nullptr;
  // The model file's own textures live as long as the file: they never enter the cache.
  if (Texture* model = pStaticModelLoader.GetTexture(id)) return model;
  if (Texture* cached = ground_.Get(uint32_t(id))) return cached;
  // Between releasing and loading the data nothing is drawn, and nothing may be remembered.
  if (!pGroundTextureLoader.IsOpen() || !pArtLoader.IsOpen()) return nullptr;
  Texture* texture = pGroundTextureLoader.LoadTexture(id);
  if (!texture) texture = pArtLoader.LoadGroundArt(id);
  if (!texture) texture = new Texture;
  ground_.Add(uint32_t(id), texture);
  return texture;
}

Texture* TextureBuffer::GetArtTexture(int id) {
  if (id >= 0 && id < kLandIds) return GetGroundTexture(id);
  if (id < 0 || id > kLastArtId) return nullptr;
  uint32_t slot = uint32_t(id - kLandIds);
  if (Texture* cached = art_.Get(slot)) return cached;
  if (!pArtLoader.IsOpen()) return nullptr;
  Texture* texture = pArtLoader.LoadArt(id, false, false);
  if (!texture) texture = new Texture;
  art_.Add(slot, texture);
  return texture;
}
