// Animations posing a model: keys, tracks matched by name, the hands, and the frame cache.

#include <gtest/gtest.h>

#include <cmath>

#include "GrannyFiles.h"

namespace {

using datawriter::GrannyModel;
using datawriter::GrannyModelTrack;
using grannytest::BoneOf;
using grannytest::Bound;
using grannytest::Loaded;

using Quaternion = std::array<float, 4>;

Quaternion AboutZ(float degrees) {
  float half = degrees * 3.14159265f / 360;
  return {0, 0, std::sin(half), std::cos(half)};
}

GrannyModel Bones(const std::vector<datawriter::GrannyModelBone>& bones, std::vector<GrannyModelTrack> tracks = {}) {
  GrannyModel model;
  model.bones = bones;
  model.tracks = std::move(tracks);
  return model;
}

GrannyModelTrack Still(const std::string& bone, float length = 1) {
  return {bone, {0, length}, {{0, 0, 0}, {0, 0, 0}}, {0}, {{0, 0, 0, 1}}};
}

// The x of the one bone's skin matrix after posing at the time, and the time as posing left it.
struct Posed {
  float x;
  float time;
};

Posed PoseAt(cGrannyAnimation& animation, cGrannyFile& model, float time) {
  animation.Animate(&BoneOf(model, 0), time);
  return {BoneOf(model, 0).skinMatrix[12], time};
}

TEST(GrannyAnimation, PositionsAreInterpolatedBetweenKeysAndATimeBeyondTheTrackStartsAgain) {
  auto model = Loaded(Bones({{"Slider", -1}}));
  auto animation = Bound(*model, Bones({{"Slider", -1}}, {{"Slider", {0, 0.1f, 0.2f}, {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, {0}, {{0, 0, 0, 1}}}}));
  struct Case {
    float time, x, timeAfter;
  };
  for (Case c : {Case{0.05f, 0.5f, 0.05f}, Case{0.15f, 2.5f, 0.15f}, Case{0.2f, 4, 0.2f}, Case{0.3f, 0, 0}, Case{0, 0, 0}}) {
    Posed posed = PoseAt(*animation, *model, c.time);
    EXPECT_NEAR(posed.x, c.x, 1e-5f) << c.time;
    EXPECT_EQ(posed.time, c.timeAfter) << c.time;
  }
}

TEST(GrannyAnimation, KeysAtOneTimeAndMissingKindsOfKeyNeedNoDivisionAndKeepTheRest) {
  auto model = Loaded(Bones({{"Slider", -1, {7, 0, 0}}}));
  // Before both keys at 0.1 the first one's position holds.
  auto twice = Bound(*model, Bones({{"Slider", -1}}, {{"Slider", {0.1f, 0.1f}, {{1, 0, 0}, {3, 0, 0}}, {0}, {{0, 0, 0, 1}}}}));
  EXPECT_EQ(PoseAt(*twice, *model, 0.05f).x, 1 - 7.0f);
  // Without position keys the bone stays at its rest position, turned by the rotation key.
  auto turnOnly = Bound(*model, Bones({{"Slider", -1}}, {{"Slider", {}, {}, {0}, {AboutZ(90)}}}));
  float time = 0;
  turnOnly->Animate(&BoneOf(*model, 0), time);
  const auto& skin = BoneOf(*model, 0).skinMatrix;
  EXPECT_NEAR(skin[1], 1, 1e-6f);
  EXPECT_NEAR(skin[12], 7, 1e-5f);
  EXPECT_NEAR(skin[13], -7, 1e-5f);
  // Without rotation keys the rest rotation holds.
  auto moveOnly = Bound(*model, Bones({{"Slider", -1}}, {{"Slider", {0}, {{9, 0, 0}}, {}, {}}}));
  EXPECT_NEAR(PoseAt(*moveOnly, *model, 0).x, 2, 1e-5f);
  EXPECT_NEAR(BoneOf(*model, 0).skinMatrix[0], 1, 1e-6f);
}

TEST(GrannyAnimation, RotationsTakeTheFirstKeyNotBeforeTheTime) {
  auto model = Loaded(Bones({{"Turner", -1}}));
  auto animation = Bound(*model, Bones({{"Turner", -1}}, {{"Turner", {0, 1}, {{0, 0, 0}, {0, 0, 0}}, {0, 0.1f, 0.2f},
                                                              {AboutZ(10), AboutZ(20), AboutZ(30)}}}));
  struct Case {
    float time, degrees;
  };
  for (Case c : {Case{0, 10}, Case{0.05f, 20}, Case{0.1f, 20}, Case{0.15f, 30}, Case{0.5f, 30}}) {
    float time = c.time;
    animation->Animate(&BoneOf(*model, 0), time);
    const auto& skin = BoneOf(*model, 0).skinMatrix;
    EXPECT_NEAR(std::atan2(skin[1], skin[0]) * 180 / 3.14159265f, c.degrees, 1e-3f) << c.time;
  }
}

TEST(GrannyAnimation, TracksMatchBonesByNameAndTheMasterBoneWhateverItsName) {
  auto model = Loaded(Bones({{"master_h_male", -1}, {"Bip01", 0}, {"Bip01 Head", 1}, {"Bip01 Tail", 1}}));
  // The animation's bones come in another order; its master bone has another name.
  auto animation = Bound(*model, Bones({{"mesh_beast", -1}, {"bip01 head", 0}, {"Bip01", 0}, {"Unknown", 0}},
                                       {Still("Bip01", 1.2f), Still("mesh_beast"), Still("Unknown"), Still("bip01 head", 0.8f)}));
  EXPECT_FLOAT_EQ(animation->GetDuration(), 0.8f);
  EXPECT_EQ(animation->GetSpecialBones().master, 0);

  // Only bones with a track are posed: mark every skin matrix, then pose.
  for (size_t i = 0; i < 4; ++i) BoneOf(*model, i).skinMatrix[12] = 5;
  float time = 0;
  animation->Animate(&BoneOf(*model, 0), time);
  EXPECT_EQ(BoneOf(*model, 0).skinMatrix[12], 0);
  EXPECT_EQ(BoneOf(*model, 1).skinMatrix[12], 0);
  EXPECT_EQ(BoneOf(*model, 2).skinMatrix[12], 0);
  EXPECT_EQ(BoneOf(*model, 3).skinMatrix[12], 5);
  EXPECT_FLOAT_EQ(cGrannyAnimation().GetDuration(), 0);
}

TEST(GrannyAnimation, ABoneWithoutATrackKeepsItsSkinMatrixAndSoDoesItsSubtree) {
  auto model = Loaded(Bones({{"Root", -1}, {"Middle", 0}, {"Leaf", 1}}));
  auto everything = Bound(*model, Bones({{"Root", -1}, {"Middle", 0}, {"Leaf", 1}},
                                        {{"Root", {0}, {{1, 0, 0}}, {}, {}}, {"Middle", {0}, {{0, 1, 0}}, {}, {}}, {"Leaf", {0}, {{0, 0, 1}}, {}, {}}}));
  auto noMiddle = Bound(*model, Bones({{"Root", -1}, {"Leaf", 0}}, {{"Root", {0}, {{2, 0, 0}}, {}, {}}, {"Leaf", {0}, {{0, 0, 3}}, {}, {}}}));
  float time = 0;
  everything->Animate(&BoneOf(*model, 0), time);
  auto middle = BoneOf(*model, 1).skinMatrix, leaf = BoneOf(*model, 2).skinMatrix;
  noMiddle->Animate(&BoneOf(*model, 0), time);
  EXPECT_EQ(BoneOf(*model, 0).skinMatrix[12], 2);
  EXPECT_EQ(BoneOf(*model, 1).skinMatrix, middle);
  EXPECT_EQ(BoneOf(*model, 2).skinMatrix, leaf);
}

// One file read once serves animations bound to models whose bones lie in other orders: what
// binding makes is each animation's own.
TEST(GrannyAnimation, AnimationsOfOneFileReadOnceEachPoseTheirOwnModel) {
  auto file = std::make_shared<cGrannyAnimationFile>();
  grannytest::LoadBytes(*file, grannytest::Bytes(Bones({{"Arm", -1}, {"Leg", 0}},
                                                       {{"Arm", {0}, {{1, 0, 0}}, {}, {}}, {"Leg", {0}, {{0, 2, 0}}, {}, {}}})));
  auto arm = Loaded(Bones({{"Arm", -1}})), leg = Loaded(Bones({{"Leg", -1}}));
  cGrannyAnimation ofArm(file), ofLeg(file);
  cGrannyAnimation::BindToModel(arm.get(), &ofArm);
  cGrannyAnimation::BindToModel(leg.get(), &ofLeg);
  float time = 0;
  ofArm.Animate(&BoneOf(*arm, 0), time);
  ofLeg.Animate(&BoneOf(*leg, 0), time);
  EXPECT_EQ(BoneOf(*arm, 0).skinMatrix[12], 1);
  EXPECT_EQ(BoneOf(*arm, 0).skinMatrix[13], 0);
  EXPECT_EQ(BoneOf(*leg, 0).skinMatrix[12], 0);
  EXPECT_EQ(BoneOf(*leg, 0).skinMatrix[13], 2);
}

// Columns 0 and 3 of a matrix: where it takes the x axis and the origin.
void ExpectAxisAndOrigin(const GrannyMatrix& m, std::array<float, 3> x, std::array<float, 3> origin) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(m[i], x[i], 1e-5f) << "x axis " << i;
    EXPECT_NEAR(m[12 + i], origin[i], 1e-5f) << "origin " << i;
  }
}

TEST(GrannyAnimation, TheHandsAreWhereTheHandBonesHoldAndAGraspPointOverridesItsHand) {
  const float h = std::sqrt(0.5f);
  GrannyModel body = Bones({{"master_h_male", -1}, {"Bip01 L Hand", 0, {1, 2, 3}}, {"Bip01 R Hand", 0, {-1, 2, 3}}});
  auto model = Loaded(body);
  // At rest the model's own matrices: the hand's pose moved by (0.2, 0.1, 0), then turned by
  // -135 degrees about X and -45 about Y (left) or by 90 about X and 135 about Y (right).
  ExpectAxisAndOrigin(model->GetLeftHandMatrix(), {h, 0.5f, -0.5f}, {1.2f, 2.1f, 3});
  ExpectAxisAndOrigin(model->GetRightHandMatrix(), {-h, h, 0}, {-0.8f, 2.1f, 3});

  // Posed by an animation the animation holds them, from the model's hand bones.
  auto animation = Bound(*model, Bones({{"master_h_male", -1}, {"Bip01 R Hand", 0}},
                                       {Still("master_h_male"), {"Bip01 R Hand", {0}, {{0, 5, 0}}, {0}, {AboutZ(90)}}}));
  float time = 0;
  animation->Animate(&BoneOf(*model, 0), time);
  ExpectAxisAndOrigin(animation->GetRightHandMatrix(), {-h, -h, 0}, {-0.1f, 5.2f, 0});
  ExpectAxisAndOrigin(animation->GetLeftHandMatrix(), {1, 0, 0}, {0, 0, 0});

  body.bones.push_back({"CP_Grasp_Lhand", 1, {0, 0, -0.1f}});
  auto grasping = Loaded(body);
  ExpectAxisAndOrigin(grasping->GetLeftHandMatrix(), {1, 0, 0}, {1, 2, 2.9f});
}

TEST(GrannyAnimation, SettingAFrameTwiceReplacesTheFirstArray) {
  cGrannyAnimation animation;
  animation.SetCachedFrame(std::make_unique<cDeformedArray>(1), 3);
  auto second = std::make_unique<cDeformedArray>(2);
  cDeformedArray* kept = second.get();
  animation.SetCachedFrame(std::move(second), 3);
  EXPECT_EQ(animation.GetCachedFrame(3), kept);
  EXPECT_EQ(animation.GetCachedFrame(4), nullptr);
  EXPECT_EQ(cGrannyFile().GetCachedFrame(3), nullptr);
}

}  // namespace
