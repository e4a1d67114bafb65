#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "granny/GrannyModel.h"
#include "granny/GrannyModelAOS.h"
#include "granny/GrannySharedAnimations.h"

class cGrannyTextureLoader;
namespace XML {
class Node;
}

// A model's key in the registry: the model id (a body, creature, mount or item animation id) in
// the low 16 bits, the body an item model is made for (400 or 401; 0 for any body) in the high.
using ModelKey = uint32_t;

inline ModelKey MakeModelKey(uint32_t modelId, uint32_t body) { return (modelId & 0xFFFF) | (body & 0xFFFF) << 16; }

// The character-model registry: every model of the definition file (xml/granny.xml, or
// xml/granny_aos.xml for bodies assembled from parts) by its key, with the texture loader and
// the animation files the models share. Models are made empty; each loads its files the first
// time it is drawn, and an animation file is read once for all the models that play it (a body
// and the items it wears, the characters of one animation set).
class cGrannyLoader {
 public:
  // Reads the definitions; every file they name is put after the base path. A file that cannot
  // be read or has no GRANNY element leaves the registry empty and without a texture loader.
  cGrannyLoader(const std::string& definitionFile, const std::string& basePath);
  ~cGrannyLoader();
  cGrannyLoader(const cGrannyLoader&) = delete;
  cGrannyLoader& operator=(const cGrannyLoader&) = delete;

  // Counts a draw and draws the model of the key, when there is one.
  void Render(ModelKey key, int action, float& time, cCharacterLight* light, float red, float green, float blue,
              float alpha, float* leftHand, float* rightHand, bool last);
  // Counts a draw and, with AOS set, draws the body 400 or 401 without the parts covered. A body
  // of one file under such a key is drawn whole.
  void RenderAOS(ModelKey key, int action, float& time, cCharacterLight* light, float red, float green, float blue,
                 float alpha, const CoveredParts& covered, float* leftHand, float* rightHand, bool last);
  bool HasModel(ModelKey key) const { return models_.count(key) != 0; }
  // Null for a key without a model.
  cGrannyModel* GetModel(ModelKey key) const;
  // Stores the model under the key in place of the one there.
  void StoreModel(ModelKey key, std::unique_ptr<cGrannyModel> model);
  uint32_t GetDrawCounter() const { return drawCounter_; }
  const std::string& GetTexturePath() const { return texturePath_; }

 private:
  struct AnimationSet {
    int id = 0;
    std::string defaultAnimation;
    std::map<int, std::string> files;  // by action id
  };
  using AnimationSets = std::map<int, AnimationSet>;

  std::string FilePath(const XML::Node* file) const;
  AnimationSet ReadAnimationSet(XML::Node& element) const;
  void ReadCharacter(XML::Node& element, const AnimationSets& sets);
  void ReadAssembledCharacter(XML::Node& element, const AnimationSets& sets);

  std::string basePath_;
  std::string texturePath_;
  std::shared_ptr<cGrannySharedAnimations> animations_ = std::make_shared<cGrannySharedAnimations>();
  std::map<ModelKey, std::unique_ptr<cGrannyModel>> models_;
  uint32_t drawCounter_ = 0;
  std::unique_ptr<cGrannyTextureLoader> textures_;
};

// Made by Game::LoadData, deleted by Game::FreeData; null while there is none, and in the
// form-test mode.
extern cGrannyLoader* pGrannyLoader;

// The animation set of the body's model; 0 without a registry or without a model.
int GrannyAnimationSetOf(int body);
