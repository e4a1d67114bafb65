/*
 * Builds deterministic models for the benchmarks, from arithmetic on indices alone, so each call
 * gives the same data. The meshes and the animation take their bones from AddSkeleton, whose names
 * the tracks repeat, so tracks and bones agree by name.
 */
#include "BenchModels.h"

#include <cmath>
#include <string>

namespace benchgranny {

namespace {

using datawriter::GrannyModel;

constexpr int kBones = 40;

void AddSkeleton(GrannyModel& model) {
  for (int i = 0; i < kBones; ++i) {
    // A binary tree: bones 1 and 2 hang on 0, bone 39 on 19, and a parent precedes its children.
    model.bones.push_back({"Bone " + std::to_string(i), i == 0 ? -1 : (i - 1) / 2, {0, 0, 0.1f}, {0, 0, 0, 1}});
  }
}

GrannyModel Skinned(int vertices, uint32_t triangles) {
  GrannyModel model;
  AddSkeleton(model);
  for (int v = 0; v < vertices; ++v) {
    datawriter::GrannyModelVertex vertex;
    vertex.position = {std::sin(float(v)), std::cos(float(v)), float(v) / float(vertices)};
    // Steps of 7 give four different bones, 0, 7, 14 and 21 for vertex 0, and the weights add up
    // to 1.
    for (int w = 0; w < 4; ++w) vertex.weights.push_back({(v + w * 7) % kBones, 0.25f});
    model.vertices.push_back(vertex);
  }
  const uint32_t count = uint32_t(vertices);
  for (uint32_t t = 0; t < triangles; ++t) model.triangles.push_back({t % count, (t * 7 + 1) % count, (t * 13 + 2) % count});
  model.texture = "C:\\art\\Body.png";
  return model;
}

}  // namespace

GrannyModel Body() { return Skinned(3000, 5000); }

GrannyModel BodyPart() { return Skinned(300, 500); }

GrannyModel Animation() {
  GrannyModel model;
  AddSkeleton(model);
  for (const auto& bone : model.bones) {
    datawriter::GrannyModelTrack& track = model.tracks.emplace_back();
    track.bone = bone.name;
    for (int k = 0; k < 100; ++k) {
      // Key 99 falls at 3.96 seconds.
      float time = float(k) / 25;
      track.positionTimes.push_back(time);
      track.positions.push_back({0, 0, 0.1f + time / 100});
      track.rotationTimes.push_back(time);
      track.rotations.push_back({std::sin(time / 2), 0, 0, std::cos(time / 2)});
    }
  }
  return model;
}

}  // namespace benchgranny
