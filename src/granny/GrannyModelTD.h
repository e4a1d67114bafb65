#pragma once

#include <map>
#include <memory>
#include <string>

#include "granny/GrannyAnimation.h"
#include "granny/GrannyFile.h"
#include "granny/GrannyModel.h"
#include "granny/GrannySharedAnimations.h"

// A character model of one model file: a creature, a body, a worn or a held item, a mount.
// The model file and the default animation are loaded at the first draw, each other animation
// at the first draw of its action; a file that fails to load is not tried again. Its animations
// are made of the animation files it shares with other models (those of the registry, the parts
// of one body), or of its own when it is given none to share.
class cGrannyModelTD : public cGrannyModel {
 public:
  // Every "$" of the file names becomes the prefix. Textures come from the texture loader, which
  // holds the texture path, so the model keeps none of its own.
  cGrannyModelTD(const std::string& modelFile, const std::string& texturePath, const std::string& defaultAnimation,
                 const std::string& prefix, std::shared_ptr<cGrannySharedAnimations> animations = nullptr);
  ~cGrannyModelTD() override;

  void Render(int action, uint32_t counter, float& time, float* leftHand, float* rightHand, cCharacterLight* light,
              float red, float green, float blue, float alpha, bool last) override;
  void FreeData() override;
  // The first file of an action stays.
  void AddAnimation(int action, const std::string& file) override;

  const std::string& GetModelFileName() const { return modelFileName_; }
  const std::string& GetDefaultAnimationFile() const { return defaultAnimationFile_; }
  // The file of the action's own animation; empty when it plays the default.
  std::string GetAnimationFile(int action) const;

 private:
  void Load();
  cGrannyAnimation* AnimationOf(int action);
  std::unique_ptr<cGrannyAnimation> BoundAnimation(const std::string& file);

  std::map<int, std::string> animationFiles_;
  std::map<int, std::unique_ptr<cGrannyAnimation>> animations_;
  std::unique_ptr<cGrannyFile> model_;
  std::unique_ptr<cGrannyAnimation> defaultAnimation_;
  std::string defaultAnimationFile_;
  std::string modelFileName_;
  std::string prefix_;
  std::shared_ptr<cGrannySharedAnimations> sharedAnimations_;
};

// The text with every "$" replaced by the prefix.
std::string ReplacePrefix(const std::string& text, const std::string& prefix);
