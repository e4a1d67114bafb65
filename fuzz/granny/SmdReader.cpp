// Arbitrary text as an SMD file: loaded as an animation, bound to the demo world's human body
// and posing it for one frame, then deformed at rest as a model of its own, all without GL. An
// empty corpus is first seeded with the demo world's SMD model and animation.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "DemoModelFiles.h"
#include "granny/GrannyAnimation.h"

namespace {

// The demo's human body, for the fuzzed animation to pose.
cGrannyFile& Body() {
  static cGrannyFile& file = fuzzgranny::LoadDemoModel<cGrannyFile>("human.grn");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzgranny::SeedEmptyCorpus(*argc, *argv, ".smd");
  Body();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
  cGrannyAnimation animation;
  animation.LoadSMDText(text, "fuzz.smd");
  if (!animation.IsLoaded()) return 0;
  cGrannyAnimation::BindToModel(&Body(), &animation);
  Body().PoseAndDeform(&animation, animation.GetDuration() / 2);
  animation.PoseAndDeform(nullptr, 0);
  return 0;
}
