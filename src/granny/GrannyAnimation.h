#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "granny/GrannyAnimationFile.h"

// An animation file bound to one model file: its tracks, matched to the model's bones by name,
// pose the model's skeleton at any time. The model is sampled at 25 frames a cycle whatever the
// cycle's length; each frame's deformed vertices are made once and kept here.
//
// The file is either loaded into the animation itself or read before and shared with the other
// animations made of it (the parts of a body playing one action). What binding and posing make
// is each animation's own: the tracks by the model's bones, the duration, the hands, the frames.
class cGrannyAnimation : public cGrannyAnimationFile {
 public:
  // An animation to load its file itself.
  cGrannyAnimation() = default;
  // An animation of a file read before, which it keeps while it lives; loaded when the file is.
  explicit cGrannyAnimation(std::shared_ptr<const cGrannyAnimationFile> file);
  ~cGrannyAnimation() override = default;

  // Matches the animation's tracks to the model's bones and takes the model's hand and grasp
  // bones; the animation's master bone stays its own, and a track of it drives the model's
  // master bone whatever the two are called. Does nothing unless both are loaded.
  static void BindToModel(cGrannyFile* model, cGrannyAnimation* animation);

  float GetDuration() override { return duration_; }
  float GetMinTrackLength() override { return File().GetItems().GetMinTrackLength(); }
  // Poses a bone of the bound model and its subtree at the time. A bone without a track keeps
  // its skin matrix, and so does its subtree; a time beyond a track's length is set to 0, for
  // the rest of the walk too.
  void Animate(cGrannyBone* bone, float& time) override;
  cDeformedArray* GetCachedFrame(int32_t frame) override;
  // The cache owns the array from now on; an array cached under the frame before goes.
  void SetCachedFrame(std::unique_ptr<cDeformedArray> array, int32_t frame) override;

 private:
  const cGrannyFile& File() const { return shared_ ? *shared_ : *this; }

  std::shared_ptr<const cGrannyAnimationFile> shared_;
  // By the model's bone index: the track that drives it, -1 for none.
  std::vector<int32_t> boneToTrack_;
  float duration_ = 0;
  std::map<int32_t, std::unique_ptr<cDeformedArray>> frameCache_;
};
