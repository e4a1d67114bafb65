// xml/particles.xml as the data writer writes it: its elements against a file written by hand,
// and the demo's effects as the program reads them.

#include "datawriter/ParticlesXmlWriter.h"

#include <gtest/gtest.h>

#include <set>
#include <typeindex>

#include "datawriter/DemoParticles.h"
#include "datawriter/DemoStaticModels.h"
#include "renderer/particles/ParticleLoader.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::DemoParticles;

// Compares the whole text, so indentation, the order of the elements and the final line break
// count as well as the values. The fields not set here, fading in and transforming the
// acceleration, must come out as 0.
TEST(ParticlesWriter, WritesTheElementsAsAFileWrittenByHand) {
  datawriter::ParticleSpec particle;
  particle.speed = {10, 20, 30, {1.5f, 0.5f}};
  // The empty braces leave the amount at its defaults, which appear as an average and a variance
  // of 0.
  particle.acceleration = {0, 0, 5, {}};
  particle.lifetime = {2, 0.25f};
  particle.appearTime = {100, 0};
  particle.size = {40, 10};
  particle.particleType = 1;
  particle.amount = 3;
  particle.fadeOut = true;
  particle.transformSpeed = true;
  // The meaning of the two numbers depends on the type: angles for a rotation, average and
  // variance for a translation, and for a sphere the first is the radius while the second is not
  // written.
  particle.emissions = {{"rotation", 45, 90}, {"translation", 1, 0.5f}, {"sphere", 2, 0}};
  // The & in the name must be escaped as &amp;amp; in the file. The inner list is one particle
  // type: id 1, then x 32, y 0, width 16 and height 8.
  datawriter::EffectSpec effect{"sparks & ash", 250, 1, "fire.png", 7, {{1, 32, 0, 16, 8}}, {particle}};
  const std::string byHand = R"(<?xml version="1.0" ?>
<effect_collection>
  <effect>
    <name>sparks &amp; ash</name>
    <time>250</time>
    <appeartype>1</appeartype>
    <texture>fire.png</texture>
    <effect_id>7</effect_id>
    <particletype_definition>
      <id>1</id>
      <texcoord_x>32</texcoord_x>
      <texcoord_y>0</texcoord_y>
      <texcoord_w>16</texcoord_w>
      <texcoord_h>8</texcoord_h>
    </particletype_definition>
    <particle_definition>
      <speed>
        <angle1>10</angle1>
        <angle2>20</angle2>
        <coneangle>30</coneangle>
        <amount>
          <average>1.5</average>
          <variance>0.5</variance>
        </amount>
      </speed>
      <acceleration>
        <angle1>0</angle1>
        <angle2>0</angle2>
        <coneangle>5</coneangle>
        <amount>
          <average>0</average>
          <variance>0</variance>
        </amount>
      </acceleration>
      <lifetime>
        <average>2</average>
        <variance>0.25</variance>
      </lifetime>
      <appeartime>
        <average>100</average>
        <variance>0</variance>
      </appeartime>
      <size>
        <average>40</average>
        <variance>10</variance>
      </size>
      <particletype>1</particletype>
      <amount>3</amount>
      <fadein>0</fadein>
      <fadeout>1</fadeout>
      <transformspeed>1</transformspeed>
      <transformacceleration>0</transformacceleration>
      <emission>
        <type>rotation</type>
        <angle1>45</angle1>
        <angle2>90</angle2>
      </emission>
      <emission>
        <type>translation</type>
        <average>1</average>
        <variance>0.5</variance>
      </emission>
      <emission>
        <type>sphere</type>
        <radius>2</radius>
      </emission>
    </particle_definition>
  </effect>
</effect_collection>
)";
  EXPECT_EQ(datawriter::ParticlesXml({effect}), byHand);
}

// Every emission type, particle types and both appear types; ids for the server's packets, and
// the fire that the brazier's model names.
TEST(ParticlesWriter, TheDemosEffectsLoadAndShowEveryKindOfEntry) {
  testsupport::ScratchDir dir;
  dir.Write("particles.xml", datawriter::ParticlesXml(DemoParticles::Effects()));
  testing::internal::CaptureStderr();
  pParticleLoader.Load(dir.File("particles.xml"));
  // A complaint from the loader fails the test even if the effects themselves load.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(pParticleLoader.GetDefinitions().size(), 4u);
  // Must hold before the next comparison, which would also succeed if both lookups found nothing.
  ASSERT_TRUE(pParticleLoader.GetEffect("fire"));
  EXPECT_EQ(pParticleLoader.GetEffectById(DemoParticles::kFireId), pParticleLoader.GetEffect("fire"));
  std::set<int> ids, appearTypes;
  std::set<std::type_index> emissions;
  std::set<std::string> textures;
  size_t particleTypes = 0;
  for (const auto& [name, effect] : pParticleLoader.GetDefinitions()) {
    ids.insert(effect->effectId);
    // Reduced to zero or not zero, so the set can reach a size of 2 only when both kinds are used.
    appearTypes.insert(effect->appearType != 0);
    textures.insert(effect->texture);
    particleTypes += effect->particleTypes.size();
    for (const auto& particle : effect->particles) {
      EXPECT_GT(particle->amount, 0) << name;
      // The dereferenced pointer gives the emission's actual class, not the base it is held by, so
      // the set counts the different kinds.
      for (const auto& emission : particle->emissions) emissions.insert(typeid(*emission));
    }
  }
  // Four definitions and four different ids, so no two effects share one.
  EXPECT_EQ(ids, (std::set<int>{DemoParticles::kFireId, DemoParticles::kBoltId, DemoParticles::kFlashId,
                                DemoParticles::kSmokeId}));
  EXPECT_EQ(appearTypes.size(), 2u);
  EXPECT_EQ(emissions.size(), 4u);
  EXPECT_GE(particleTypes, 2u);
  std::set<std::string> written;
  for (const auto& [name, image] : DemoParticles::Textures()) written.insert(name);
  // Equality works both ways: no effect names a texture that is not written, and no texture is
  // written that no effect uses.
  EXPECT_EQ(textures, written);
  // The loader is global, so it is emptied for the tests that run after this one.
  pParticleLoader.Clear();
}

}  // namespace
