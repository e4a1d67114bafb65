#pragma once

#include <cstdint>

#include "renderer/Cache.h"
#include "renderer/Texture.h"

// The two caches of the images the world asks for most: ground textures by land tile id and
// static art. A texture handed out stays valid for the current frame; whoever keeps it longer
// holds a TextureRef. An image that no loader can supply is cached as an empty texture, so the
// failed lookup is not repeated every frame.
class TextureBuffer {
 public:
  static constexpr int kLandIds = 0x4000;
  static constexpr int kLastArtId = 0xFFFF;
  static constexpr uint32_t kGroundLimit = 1000;
  static constexpr uint32_t kArtLimit = 500;
  // Every static art id has a slot, so no art texture is ever left without an owner.
  static constexpr uint32_t kArtSlots = kLastArtId + 1 - kLandIds;

  TextureBuffer();
  ~TextureBuffer();

  // Null outside 0..0x3FFF, and while the game data are not loaded. A land id that the
  // static-model file names has that file's texture.
  Texture* GetGroundTexture(int id);
  // Land ids give their ground texture; null outside 0..0xFFFF and while no data are loaded.
  Texture* GetArtTexture(int id);

  // Releases every cached texture (when the game data are released).
  void Reset();

  const Cache<Texture>& GroundCache() const { return ground_; }
  const Cache<Texture>& ArtCache() const { return art_; }

 private:
  Cache<Texture> ground_;
  Cache<Texture> art_;
};

extern TextureBuffer pTextureBuffer;
