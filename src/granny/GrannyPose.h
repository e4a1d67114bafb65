#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "granny/GrannyRecords.h"

// Posing a skeleton: every bone's model-space pose is its parent's pose times its own position
// and rotation. The products are formed on a matrix stack of our own on the CPU, so that
// posing needs no GL context, leaves GL's matrix stack alone and poses a skeleton of any depth.

using GrannyMatrix = std::array<float, 16>;

// The bones a file gives a role; -1 = none.
struct cGrannySpecialBones {
  int32_t master = -1;
  int32_t leftHand = -1;
  int32_t rightHand = -1;
  int32_t leftGrasp = -1;
  int32_t rightGrasp = -1;
};

// Where items held in the hands are drawn, in the model's own space.
struct cGrannyHands {
  GrannyMatrix right = cGrannyBone::kIdentity;
  GrannyMatrix left = cGrannyBone::kIdentity;
};

// The parent's pose times the rotation followed by the translation.
GrannyMatrix PosedMatrix(const GrannyMatrix& parent, const GrannyVector& position, const GrannyVector& rotation);

// A hand bone's matrix is its pose turned to where the palm holds; a grasp point's pose is the
// matrix itself. Bones are posed parent before child, so a grasp point below its hand wins.
void UpdateHandMatrices(const cGrannySpecialBones& special, uint32_t bone, const GrannyMatrix& pose, cGrannyHands& hands);

// Sets every bone below the first one (and it) to its rest pose: the inverse rest matrix from
// the pose, the skin matrix to the identity that their product is, and the hands.
void BuildRestPose(cGrannyBone& first, const cGrannySpecialBones& special, cGrannyHands& hands);

// Visits the bone and its subtree parent before child, children in file order, as a recursion
// would, without one. poseBone(bone, parent's pose, out pose) poses one bone; when it returns
// false the bone's subtree is left out.
template <class PoseBone>
void PoseSkeleton(cGrannyBone& first, PoseBone poseBone) {
  struct Pending {
    cGrannyBone* bone;
    GrannyMatrix parent;
  };
  std::vector<Pending> stack = {{&first, cGrannyBone::kIdentity}};
  while (!stack.empty()) {
    Pending next = stack.back();
    stack.pop_back();
    GrannyMatrix pose;
    if (!poseBone(*next.bone, next.parent, pose)) continue;
    const std::vector<cGrannyBone*>& children = next.bone->children;
    for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back({*child, pose});
  }
}
