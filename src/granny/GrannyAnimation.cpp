/*
 * Plays an animation file on a model's skeleton. BindToModel first matches the file's tracks to
 * the model's bones; until it has run, Animate finds an empty table and does nothing. Animate then
 * walks the skeleton, samples the track of each bound bone and updates its skin matrix and the
 * hand matrices. The file is held shared and const, while the binding, the hands and the cached
 * frames belong to the animation object.
 */
#include "granny/GrannyAnimation.h"

#include <algorithm>

#include "granny/GrannyBoneRegistry.h"
#include "granny/GrannyMatrix.h"

namespace {

// Rotations are not interpolated: the first key not before the time, else the last. A track
// without rotation keys keeps the bone's rest rotation.
GrannyVector RotationAt(const cGrannyTrack& track, float time, const GrannyVector& rest) {
  // The shorter of the two arrays sets the limit, so a key without its time is ignored.
  size_t keys = std::min(track.rotations.size(), track.rotationTimes.size());
  if (keys == 0) return rest;
  for (size_t k = 0; k < keys; ++k) {
    // With keys at 0, 1 and 2, time 0.5 takes the key at 1.
    if (!(track.rotationTimes[k] < time)) return track.rotations[k];
  }
  return track.rotations[keys - 1];
}

// Positions are interpolated from the last key not after the time (the first key when the
// time lies before all) towards the next; two keys at one time give the first one's position.
GrannyVector PositionAt(const cGrannyTrack& track, float time, const GrannyVector& rest) {
  size_t keys = std::min(track.positions.size(), track.positionTimes.size());
  if (keys == 0) return rest;
  size_t j = 0;
  for (size_t k = 0; k < keys; ++k) {
    if (!(track.positionTimes[k] > time)) j = k;
  }
  const GrannyVector& from = track.positions[j];
  float start = track.positionTimes[j];
  // Leaves before the division below when there is no next key or when both keys share one time,
  // which would divide by zero.
  if (j + 1 == keys || time == start || track.positionTimes[j + 1] == start) return from;
  const GrannyVector& to = track.positions[j + 1];
  // Keys at 2 and 4 with time 3 give a share of 0.5.
  float share = (time - start) / (track.positionTimes[j + 1] - start);
  return {from[0] + share * (to[0] - from[0]), from[1] + share * (to[1] - from[1]), from[2] + share * (to[2] - from[2]), 0};
}

}  // namespace

cGrannyAnimation::cGrannyAnimation(std::shared_ptr<const cGrannyAnimationFile> file) : shared_(std::move(file)) {
  loaded_ = shared_ && shared_->IsLoaded();
}

void cGrannyAnimation::BindToModel(cGrannyFile* model, cGrannyAnimation* animation) {
  if (!animation || !animation->IsLoaded() || !model || !model->IsLoaded()) return;
  const cGrannyFile& file = animation->File();
  const cGrannySpecialBones& modelBones = model->GetSpecialBones();
  cGrannySpecialBones& own = animation->specialBones_;
  // The master stays an index into the animation file, because the track loop compares it with the
  // file's bones. The hands are indices into the model, because Animate passes model bone indices
  // along with them.
  own.master = file.GetSpecialBones().master;
  own.leftHand = modelBones.leftHand;
  own.rightHand = modelBones.rightHand;
  own.leftGrasp = modelBones.leftGrasp;
  own.rightGrasp = modelBones.rightGrasp;
  // One entry per model bone, with -1 for a bone that has no track; binding again starts afresh.
  animation->boneToTrack_.assign(model->GetItems().bones.size(), -1);
  const auto& bones = file.GetItems().bones;
  const auto& tracks = file.GetItems().tracks;
  for (size_t i = 0; i < tracks.size(); ++i) {
    uint32_t bone = tracks[i].bone;
    if (bone >= bones.size()) continue;
    // The master bones are paired by role, so their names may differ; other bones are matched by
    // name.
    int32_t target = int32_t(bone) == own.master ? modelBones.master
                                                 : model->GetBoneIndex(GrannyBoneRegistry.GetName(bones[bone]->nameId));
    // If two tracks reach the same bone, the later one wins.
    if (target >= 0) animation->boneToTrack_[size_t(target)] = int32_t(i);
  }
  animation->duration_ = animation->GetMinTrackLength();
}

void cGrannyAnimation::Animate(cGrannyBone* bone, float& time) {
  if (boneToTrack_.empty() || !bone) return;
  const std::vector<cGrannyTrack>& tracks = File().GetItems().tracks;
  PoseSkeleton(*bone, [&](cGrannyBone& posed, const GrannyMatrix& parent, GrannyMatrix& pose) {
    int32_t entry = posed.index < boneToTrack_.size() ? boneToTrack_[posed.index] : -1;
    if (entry < 0) return false;
    const cGrannyTrack& track = tracks[size_t(entry)];
    // The time is the caller's variable, so this restart also holds for the bones still to be
    // visited.
    if (time > track.length) time = 0;
    pose = PosedMatrix(parent, PositionAt(track, time, posed.position), RotationAt(track, time, posed.rotation));
    posed.skinMatrix = pose;
    // With the inverse rest matrix included, the skin matrix carries a vertex from its rest place
    // to the posed one.
    MultMatrix(posed.skinMatrix.data(), posed.inverseRestMatrix.data());
    UpdateHandMatrices(specialBones_, posed.index, pose, hands_);
    return true;
  });
}

cDeformedArray* cGrannyAnimation::GetCachedFrame(int32_t frame) {
  auto found = frameCache_.find(frame);
  // The cache keeps ownership; the pointer must not be used once this frame has been set again.
  return found == frameCache_.end() ? nullptr : found->second.get();
}

void cGrannyAnimation::SetCachedFrame(std::unique_ptr<cDeformedArray> array, int32_t frame) {
  frameCache_[frame] = std::move(array);
}
