#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "renderer/TextureRef.h"

// A texture shared by the model files that name it, with the number of files holding it.
struct cGrannyTextureEntry {
  TextureRef texture;  // the loader's own reference
  int32_t count = 0;
};

// Loads each texture image of the character models once from the texture folder and shares it
// between the files that name it. Names are compared and files opened lower-cased. A holder
// gets a reference of its own with the texture, so freeing an entry never deletes a texture
// that a model still draws with.
class cGrannyTextureLoader {
 public:
  explicit cGrannyTextureLoader(std::string texturePath) : texturePath_(std::move(texturePath)) {}
  cGrannyTextureLoader(const cGrannyTextureLoader&) = delete;
  cGrannyTextureLoader& operator=(const cGrannyTextureLoader&) = delete;
  virtual ~cGrannyTextureLoader();

  // Counts one more holder of the name, loading texture path + the lower-cased name on the first
  // request. Empty when the image cannot be loaded; nothing is kept then, so the next request
  // tries the file again.
  TextureRef LoadTexture(const std::string& name);
  // Counts one holder fewer; with the last the loader lets the texture go. A name not held does
  // nothing.
  void FreeTexture(const std::string& name);

 private:
  std::string texturePath_;
  std::map<std::string, cGrannyTextureEntry> textures_;
};

// Made and deleted by the character-model registry; null while there is none.
extern cGrannyTextureLoader* pGrannyTextureLoader;
