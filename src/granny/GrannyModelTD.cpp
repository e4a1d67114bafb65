/*
 * Draws one model file with the animation of the requested action, loading on demand. Render loads
 * the model and default animation when there is no model, picks or binds the action's animation,
 * and wraps the draw in the matrix work of the hand mode. FreeData returns the object to its
 * unloaded state but keeps the file names, so the next Render starts over.
 */
#include "granny/GrannyModelTD.h"

#include <GL/gl.h>

#include <algorithm>

// A single pass over the text, so a "$" inside the prefix itself is not replaced again.
std::string ReplacePrefix(const std::string& text, const std::string& prefix) {
  std::string replaced;
  for (char c : text) {
    if (c == '$') {
      replaced += prefix;
    } else {
      replaced += c;
    }
  }
  return replaced;
}

cGrannyModelTD::cGrannyModelTD(const std::string& modelFile, const std::string&, const std::string& defaultAnimation,
                               const std::string& prefix, std::shared_ptr<cGrannySharedAnimations> animations)
    : defaultAnimationFile_(ReplacePrefix(defaultAnimation, prefix)),
      modelFileName_(ReplacePrefix(modelFile, prefix)),
      prefix_(prefix),
      sharedAnimations_(animations ? std::move(animations) : std::make_shared<cGrannySharedAnimations>()) {}

cGrannyModelTD::~cGrannyModelTD() { FreeData(); }

void cGrannyModelTD::AddAnimation(int action, const std::string& file) {
  animationFiles_.emplace(action, ReplacePrefix(file, prefix_));
}

std::string cGrannyModelTD::GetAnimationFile(int action) const {
  auto file = animationFiles_.find(action);
  return file == animationFiles_.end() ? std::string() : file->second;
}

// The animations were bound to the model, so they go before it. A null model_ is what makes Render
// load again.
void cGrannyModelTD::FreeData() {
  defaultAnimation_.reset();
  animations_.clear();
  model_.reset();
}

void cGrannyModelTD::Load() {
  // The model is created before the animation because BoundAnimation binds to it. It stays set
  // even when its file fails to load, which keeps Render from trying at every draw.
  model_ = std::make_unique<cGrannyFile>();
  model_->Load(modelFileName_);
  defaultAnimation_ = BoundAnimation(defaultAnimationFile_);
}

std::unique_ptr<cGrannyAnimation> cGrannyModelTD::BoundAnimation(const std::string& file) {
  std::unique_ptr<cGrannyAnimation> animation = sharedAnimations_->MakeAnimation(file);
  cGrannyAnimation::BindToModel(model_.get(), animation.get());
  return animation;
}

cGrannyAnimation* cGrannyModelTD::AnimationOf(int action) {
  auto loaded = animations_.find(action);
  if (loaded != animations_.end()) return loaded->second.get();
  auto file = animationFiles_.find(action);
  // The default is not stored under the action, so a file added for that action later is still
  // picked up.
  if (file == animationFiles_.end()) return defaultAnimation_.get();
  return (animations_[action] = BoundAnimation(file->second)).get();
}

void cGrannyModelTD::Render(int action, uint32_t counter, float& time, float* leftHand, float* rightHand,
                            cCharacterLight*, float red, float green, float blue, float alpha, bool last) {
  if (!model_) Load();
  cGrannyAnimation* animation = AnimationOf(action);
  lastRender_ = counter;
  if (handMode_ != kPlain) {
    glPushMatrix();
    // glLoadMatrixf replaces the current matrix instead of multiplying it, so the hand matrix must
    // already hold the whole transformation. With a null matrix the item is drawn at the current
    // one.
    if (handMode_ == kAtLeftHand && leftHand) glLoadMatrixf(leftHand);
    if (handMode_ == kAtRightHand && rightHand) glLoadMatrixf(rightHand);
  }
  model_->Render(animation, time, red, green, blue, alpha, last);
  if (handMode_ == kPlain) return;
  glPopMatrix();
  if (handMode_ != kReportsHands) return;
  // Copied out after the draw, so an item held in these hands has to be drawn after its body.
  if (rightHand) std::copy_n(animation->GetRightHandMatrix().data(), 16, rightHand);
  if (leftHand) std::copy_n(animation->GetLeftHandMatrix().data(), 16, leftHand);
}
