#pragma once

#include <map>
#include <string>

#include "renderer/Texture.h"
#include "renderer/TextureRef.h"

// The textures of the particle effects by name, each loaded from textures/ the first time an
// effect asks for it and kept for as long as the manager lives, also when the image could not
// be loaded (then the texture is empty and its effects are drawn untextured).
class cParticleTextureManager {
 public:
  using Loader = bool (*)(const std::string& path, Texture& texture);

  explicit cParticleTextureManager(Loader loader = LoadTexture) : loader_(loader) {}

  TextureRef GetTexture(const std::string& name);

 private:
  Loader loader_;
  std::map<std::string, TextureRef> textures_;
};
