#pragma once

#include <cstdint>
#include <string>

// The light grid a character is drawn in. Models pass it on and none reads it.
class cCharacterLight;

// What the character-model registry stores under a model key: a model of one file with its
// animations, or a human body assembled from part models. A model knows only its file names
// until it is first drawn.
//
// Hand matrices are 16 floats in OpenGL's order, or null when the caller gives none. A body
// reports where its hands are through them; an item made for a hand is drawn at one of them.
class cGrannyModel {
 public:
  // Hand modes.
  static constexpr int kPlain = 0;
  static constexpr int kAtLeftHand = 1;
  static constexpr int kAtRightHand = 2;
  static constexpr int kReportsHands = 3;

  cGrannyModel() = default;
  cGrannyModel(const cGrannyModel&) = delete;
  cGrannyModel& operator=(const cGrannyModel&) = delete;

  // Draws the model playing the action at the time, which the model sets to 0 when a cycle of
  // its animation is over. The counter is the registry's draw count.
  virtual void Render(int action, uint32_t counter, float& time, float* leftHand, float* rightHand,
                      cCharacterLight* light, float red, float green, float blue, float alpha, bool last) = 0;
  // The registry's draws since this model was last drawn.
  virtual uint32_t GetFramesSinceRender(uint32_t counter) { return counter - lastRender_; }
  // Lets go of every loaded file; the next draw loads them again.
  virtual void FreeData() = 0;
  virtual void AddAnimation(int action, const std::string& file) = 0;
  // The bones the definition names for the hands; kept, not used for drawing.
  virtual void SetHandBones(int left, int right) {
    leftHandBone_ = left;
    rightHandBone_ = right;
  }
  virtual void SetHandMode(int mode) { handMode_ = mode; }
  virtual void SetAnimset(int id) { animset_ = id; }
  // Which set of action ids the model's animations follow.
  virtual int GetAnimset() { return animset_; }
  virtual ~cGrannyModel() = default;

  int GetHandMode() const { return handMode_; }
  int GetLeftHandBone() const { return leftHandBone_; }
  int GetRightHandBone() const { return rightHandBone_; }

 protected:
  uint32_t lastRender_ = 0;
  int handMode_ = kPlain;

 private:
  int animset_ = 0;
  int leftHandBone_ = -1;
  int rightHandBone_ = -1;
};
