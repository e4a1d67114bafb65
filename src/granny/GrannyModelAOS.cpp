/*
 * Draws a body as a map of part models, passing each call on to the parts. The parts hold the
 * loaded files; the body keeps the covered flags and the one animation store that every part is
 * given. Parts have to be added before the animations, since an animation reaches just those
 * present.
 */
#include "granny/GrannyModelAOS.h"

cGrannyModelAOS::cGrannyModelAOS(const std::string& texturePath, const std::string& defaultAnimation,
                                 std::shared_ptr<cGrannySharedAnimations> animations)
    : texturePath_(texturePath),
      defaultAnimationFile_(defaultAnimation),
      sharedAnimations_(animations ? std::move(animations) : std::make_shared<cGrannySharedAnimations>()) {}

void cGrannyModelAOS::AddPart(int index, const std::string& file) {
  if (parts_.count(index)) return;
  auto part = std::make_unique<cGrannyModelTD>(file, texturePath_, defaultAnimationFile_, "", sharedAnimations_);
  // The mode is copied at this moment, so the body's hand mode has to be set before the hands part
  // is added.
  if (index == kHandsPart) part->SetHandMode(handMode_);
  parts_[index] = std::move(part);
}

void cGrannyModelAOS::AddAnimation(int action, const std::string& file) {
  for (auto& [index, part] : parts_) part->AddAnimation(action, file);
}

cGrannyModelTD* cGrannyModelAOS::GetPart(int index) const {
  auto part = parts_.find(index);
  return part == parts_.end() ? nullptr : part->second.get();
}

void cGrannyModelAOS::FreeData() {
  for (auto& [index, part] : parts_) part->FreeData();
}

void cGrannyModelAOS::Render(int action, uint32_t counter, float& time, float* leftHand, float* rightHand,
                             cCharacterLight* light, float red, float green, float blue, float alpha, bool last) {
  // Counts as drawn even when every part is covered.
  lastRender_ = counter;
  for (auto& [index, part] : parts_) {
    // The cast turns a negative index into a huge one, so a part outside the 13 flags is skipped
    // instead of reading past the array.
    if (size_t(index) >= covered_.size() || covered_[size_t(index)] != 0) continue;
    const bool hands = index == kHandsPart;
    part->Render(action, counter, time, hands ? leftHand : nullptr, hands ? rightHand : nullptr, light, red, green,
                 blue, alpha, last);
  }
}
