/*
 * Keeps a map from lower-cased name to texture and holder count; each successful LoadTexture needs
 * one FreeTexture to balance it.
 */
#include "granny/GrannyTextures.h"

#include "Logger.h"
#include "granny/LowerCaseCopy.h"

cGrannyTextureLoader::~cGrannyTextureLoader() {
  for (const auto& [name, entry] : textures_) {
    if (entry.count > 1) pLog.Write("Freeing referenced Granny Texture (probably causes crash!!)");
  }
}

TextureRef cGrannyTextureLoader::LoadTexture(const std::string& name) {
  std::string key = LowerCaseCopy(name);
  auto found = textures_.find(key);
  if (found == textures_.end()) {
    TextureRef texture = TextureRef::Adopt(new Texture);
    // Returns before the map is touched, so a failed load leaves no entry.
    if (!::LoadTexture(texturePath_ + key, *texture.Get())) return TextureRef();
    found = textures_.emplace(key, cGrannyTextureEntry{std::move(texture), 0}).first;
  }
  // A new entry starts at 0, so its first holder makes it 1.
  ++found->second.count;
  return found->second.texture;
}

void cGrannyTextureLoader::FreeTexture(const std::string& name) {
  auto found = textures_.find(LowerCaseCopy(name));
  if (found == textures_.end()) return;
  if (--found->second.count == 0) textures_.erase(found);
}
