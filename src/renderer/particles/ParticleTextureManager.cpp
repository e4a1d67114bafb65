/*
 * Serves textures from a map by name; the loader's result is ignored, so a failed load isn't
 * retried.
 */
#include "renderer/particles/ParticleTextureManager.h"

TextureRef cParticleTextureManager::GetTexture(const std::string& name) {
  auto found = textures_.find(name);
  if (found != textures_.end()) return found->second;
  TextureRef texture = TextureRef::Adopt(new Texture());
  loader_("textures/" + name, *texture.Get());
  return textures_.emplace(name, texture).first->second;
}
