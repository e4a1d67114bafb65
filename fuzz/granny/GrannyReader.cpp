// Arbitrary bytes as a whole Granny file through loading a character model (the magic, the main
// chunk list, naming the bones, checking every index, the render arrays), then one pose and
// deform of what loaded, at rest and through a fixed animation bound to it, all without GL. An
// empty corpus is first seeded with the demo world's model and animation files, which hold
// texture polygons of both record sizes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoModelFiles.h"
#include "granny/GrannyAnimation.h"
#include "granny/GrannyStream.h"

namespace {

// What the model code relies on once a file counts as read.
void CheckItems(const cGrannyItemList& items) {
  for (size_t i = 0; i < items.bones.size(); ++i) {
    const cGrannyBone& bone = *items.bones[i];
    if (bone.index != i || bone.parent > bone.index) abort();
    for (const cGrannyBone* child : bone.children) {
      if (child->index <= i || child->index >= items.bones.size() || items.bones[child->index].get() != child) abort();
    }
  }
  for (const cGrannyMesh& mesh : items.meshes) {
    for (const cGrannyWeight& weight : mesh.weights) {
      if (weight.count > cGrannyWeight::kMaxWeights) abort();
    }
  }
}

// The demo's human walk, for the fuzzed model to be posed by.
cGrannyAnimation& Walk() {
  static cGrannyAnimation& file = fuzzgranny::LoadDemoModel<cGrannyAnimation>("human_walk.grn");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzgranny::SeedEmptyCorpus(*argc, *argv, ".grn");
  Walk();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GrannyStream stream(std::vector<uint8_t>(data, data + size), "fuzz.grn");
  cGrannyFile model;
  model.LoadGranny(stream);
  if (!model.IsLoaded()) return 0;
  CheckItems(model.GetItems());
  if (model.GetTextureName().find('\\') != std::string::npos) abort();
  model.PoseAndDeform(nullptr, 0);
  cGrannyAnimation::BindToModel(&model, &Walk());
  model.PoseAndDeform(&Walk(), Walk().GetDuration() / 2);
  return 0;
}
