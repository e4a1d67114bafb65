#pragma once

#include <map>
#include <memory>
#include <string>

#include "renderer/particles/EffectDefinition.h"
#include "renderer/particles/ParticleTextureManager.h"

// The effect definitions of xml/particles.xml by name, and the texture manager of their
// textures. A running effect shares its definition, so it may outlive a Clear.
class cParticleLoader {
 public:
  using Definitions = std::map<std::string, std::shared_ptr<const cEffectDefinition>>;
  // More particles per burst than this stall the game step; a definition asking for more is
  // held to it.
  static constexpr int32_t kMostParticlesPerBurst = 1000;

  cParticleLoader() = default;
  ~cParticleLoader() { Clear(); }
  cParticleLoader(const cParticleLoader&) = delete;
  cParticleLoader& operator=(const cParticleLoader&) = delete;

  // Replaces the definitions by the file's. A file that cannot be parsed or lacks its root
  // element only logs and leaves no definitions and no texture manager.
  void Load(const std::string& path);
  // The definition of the name, or null.
  std::shared_ptr<const cEffectDefinition> GetEffect(const std::string& name) const;
  // The first definition in name order that the server's effect id names, or null.
  std::shared_ptr<const cEffectDefinition> GetEffectById(int32_t effectId) const;
  // Throws cException while no file was loaded.
  cParticleTextureManager& texture_manager();
  void Clear();

  const Definitions& GetDefinitions() const { return definitions_; }
  // How the texture managers made by later loads load their images.
  void SetTextureLoader(cParticleTextureManager::Loader loader) { textureLoader_ = loader; }

 private:
  Definitions definitions_;
  std::unique_ptr<cParticleTextureManager> textureManager_;
  cParticleTextureManager::Loader textureLoader_ = LoadTexture;
};

extern cParticleLoader pParticleLoader;
