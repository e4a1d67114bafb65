#pragma once

// Small particle definition files written out in the tests, and the loader filled from them.

#include <gtest/gtest.h>

#include <string>

#include "ByteReader.h"
#include "datawriter/ByteWriter.h"
#include "loaders/StaticModels.h"
#include "renderer/particles/ParticleHandler.h"
#include "renderer/particles/ParticleLoader.h"
#include "support/ScratchDir.h"

namespace particletest {

// One effect element around the given children.
inline std::string Effect(const std::string& name, const std::string& children) {
  return "<effect><name>" + name + "</name>" + children + "</effect>";
}

inline std::string Collection(const std::string& effects) {
  return "<?xml version=\"1.0\" ?>\n<effect_collection>" + effects + "</effect_collection>\n";
}

// A particle that stands still where it appears, of fixed lifetime, appear time and size:
// its speed and acceleration are turned (angle2 90) and of length 0.
inline std::string StillParticle(float lifetime, float appearMs, float size, int amount,
                                 const std::string& more = "") {
  auto range = [](const char* name, float average) {
    return std::string("<") + name + "><average>" + std::to_string(average) + "</average></" + name + ">";
  };
  return "<particle_definition><speed><angle2>90</angle2></speed><acceleration><angle2>90</angle2></acceleration>" +
         range("lifetime", lifetime) + range("appeartime", appearMs) + range("size", size) + "<amount>" +
         std::to_string(amount) + "</amount>" + more + "</particle_definition>";
}

// The effect record of a static model.
inline cStaticModelEffect ModelEffect(const std::string& name, float x, float y, float z) {
  datawriter::ByteWriter record;
  record.FixedString(name, 32);
  record.F32(x), record.F32(y), record.F32(z);
  for (int i = 0; i < 3; ++i) record.U32(0);
  ByteReader reader(record.Data());
  return cStaticModelEffect(reader);
}

// A texture loader for tests without GL: the texture stays empty, its path is remembered.
inline std::string lastTexturePath;
inline bool EmptyTexture(const std::string& path, Texture&) {
  lastTexturePath = path;
  return false;
}

// The global loader and handler for one test: the file loaded (its log returned by Load),
// textures made empty, and everything cleared at the end.
class ParticleFile : public testing::Test {
 protected:
  ParticleFile() { pParticleLoader.SetTextureLoader(EmptyTexture); }
  ~ParticleFile() override {
    pParticleHandler.Clear();
    pParticleLoader.Clear();
    pParticleLoader.SetTextureLoader(LoadTexture);
  }

  std::string Load(const std::string& contents) {
    dir_.Write("particles.xml", contents);
    testing::internal::CaptureStderr();
    pParticleLoader.Load(dir_.File("particles.xml"));
    return testing::internal::GetCapturedStderr();
  }
  const cEffectDefinition& Definition(const std::string& name) {
    static const cEffectDefinition none;
    std::shared_ptr<const cEffectDefinition> found = pParticleLoader.GetEffect(name);
    EXPECT_TRUE(found) << name;
    return found ? *found : none;
  }

  testsupport::ScratchDir dir_;
};

}  // namespace particletest
