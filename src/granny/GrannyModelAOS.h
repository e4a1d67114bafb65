#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "granny/GrannyModel.h"
#include "granny/GrannyModelTD.h"

// One flag a body part, by part index: 1 for covered, 0 for drawn.
using CoveredParts = std::array<int, 13>;

// A human body assembled from up to 13 part models (ears, face, feet, hands, ...; the part
// index is the body-part table's id - 1), drawn but for the parts that worn items cover. Only
// the hands part is given the hand matrices, so it is the one that reports them.
class cGrannyModelAOS : public cGrannyModel {
 public:
  static constexpr int kHandsPart = 3;

  // The parts share the animation files given, or the body's own when none are.
  cGrannyModelAOS(const std::string& texturePath, const std::string& defaultAnimation,
                  std::shared_ptr<cGrannySharedAnimations> animations = nullptr);
  ~cGrannyModelAOS() override = default;

  void Render(int action, uint32_t counter, float& time, float* leftHand, float* rightHand, cCharacterLight* light,
              float red, float green, float blue, float alpha, bool last) override;
  // Every part lets go of its files, and with the last of them the animation files go; the
  // parts stay and load again at the next draw.
  void FreeData() override;
  // Given to the parts added so far.
  void AddAnimation(int action, const std::string& file) override;

  // A part of the body's texture path and default animation, taking the body's hand mode when
  // it is the hands part; a part already under the index stays. The parts share the animation
  // files, so that each is read once for the body.
  void AddPart(int index, const std::string& file);
  // Null for an index without a part.
  cGrannyModelTD* GetPart(int index) const;
  // The flags given replace the ones held.
  void SetCoveredParts(const CoveredParts& flags) { covered_ = flags; }
  const CoveredParts& GetCoveredParts() const { return covered_; }

 private:
  std::string texturePath_;
  std::string defaultAnimationFile_;
  std::shared_ptr<cGrannySharedAnimations> sharedAnimations_;
  std::map<int, std::unique_ptr<cGrannyModelTD>> parts_;
  CoveredParts covered_{};
};
