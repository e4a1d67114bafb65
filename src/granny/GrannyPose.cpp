/*
 * Turns bone positions and rotations into model-space matrices. BuildRestPose walks the skeleton
 * with PosedMatrix, stores each bone's inverse rest matrix and skin matrix, and picks up the hand
 * matrices on the way.
 */
#include "granny/GrannyPose.h"

#include "granny/GrannyMatrix.h"
#include "renderer/3d/Matrix.h"

namespace {

constexpr float kDegrees = 3.14159265358979f / 180;

// m becomes m x the rotation by the angle about the axis.
void Rotate(GrannyMatrix& m, float degrees, float x, float y, float z) {
  float rotation[16];
  MatrixRotate(rotation, x, y, z, degrees * kDegrees);
  MultMatrix(m.data(), rotation);
}

// The hand bone's pose moved to where the hand holds, and turned the way held items are made.
GrannyMatrix PalmMatrix(const GrannyMatrix& pose, float aboutX, float aboutY) {
  GrannyMatrix palm = pose;
  GrannyMatrix offset = cGrannyBone::kIdentity;
  offset[12] = 0.2f;
  offset[13] = 0.1f;
  // Multiplied on the right, the offset runs along the bone's own axes. An identity pose gives a
  // palm at (0.2, 0.1, 0), and the turns below leave it there.
  MultMatrix(palm.data(), offset.data());
  Rotate(palm, aboutX, 1, 0, 0);
  Rotate(palm, aboutY, 0, 1, 0);
  return palm;
}

}  // namespace

// The local matrix applies first, then the parent: a parent moved by (1, 0, 0) and a position of
// (0, 2, 0) without rotations give (1, 2, 0).
GrannyMatrix PosedMatrix(const GrannyMatrix& parent, const GrannyVector& position, const GrannyVector& rotation) {
  float local[16];
  QuaternionToMatrix(local, position.data(), rotation.data());
  GrannyMatrix pose = parent;
  MultMatrix(pose.data(), local);
  return pose;
}

// A bone matches one case at most, tested in this order. When hand and grasp are different bones
// of one side, the one posed later overwrites the other's matrix.
void UpdateHandMatrices(const cGrannySpecialBones& special, uint32_t bone, const GrannyMatrix& pose, cGrannyHands& hands) {
  int32_t index = int32_t(bone);
  if (index == special.leftHand) {
    hands.left = PalmMatrix(pose, -135, -45);
  } else if (index == special.leftGrasp) {
    hands.left = pose;
  } else if (index == special.rightHand) {
    hands.right = PalmMatrix(pose, 90, 135);
  } else if (index == special.rightGrasp) {
    hands.right = pose;
  }
}

void BuildRestPose(cGrannyBone& first, const cGrannySpecialBones& special, cGrannyHands& hands) {
  PoseSkeleton(first, [&](cGrannyBone& bone, const GrannyMatrix& parent, GrannyMatrix& pose) {
    pose = PosedMatrix(parent, bone.position, bone.rotation);
    bone.inverseRestMatrix = pose;
    InvertMatrixInPlace(bone.inverseRestMatrix.data());
    bone.skinMatrix = pose;
    // Pose times its own inverse is the identity up to rounding, so skinning at rest leaves
    // vertices where they are. A singular pose has the identity as inverse, and the skin matrix is
    // then the pose itself.
    MultMatrix(bone.skinMatrix.data(), bone.inverseRestMatrix.data());
    UpdateHandMatrices(special, bone.index, pose, hands);
    return true;
  });
}
