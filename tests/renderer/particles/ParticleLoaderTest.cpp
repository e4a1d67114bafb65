// xml/particles.xml read into effect definitions: every field, the warnings of bad entries, and
// files that leave no definitions at all.

#include "ParticleFiles.h"

#include <functional>
#include <vector>

#include "Exceptions.h"

namespace {

using particletest::Collection;
using particletest::Effect;
using particletest::ParticleFile;

// Each test writes a small XML collection, loads it with pParticleLoader and compares both the log
// text that Load returns and the definitions left behind. Comparing the whole log means that an
// unexpected warning fails a test just as a missing one does. Definition fetches one effect by
// name for a closer look at its fields. The loader outlives a single load, so what one load leaves
// for the next is part of what is tested.
class ParticleLoader : public ParticleFile {};

TEST_F(ParticleLoader, ReadsEveryFieldOfAnEffect) {
  // Neighbouring numbers differ within each group, and speed differs from acceleration, so a value
  // read into the wrong field fails a comparison below.
  const std::string log = Load(Collection(Effect("fire", R"(
      <time>250</time><appeartype>1</appeartype><texture>fire.png</texture><effect_id>7</effect_id>
      <particletype_definition><id>2</id><texcoord_x>32</texcoord_x><texcoord_y>0</texcoord_y>
        <texcoord_w>16</texcoord_w><texcoord_h>8</texcoord_h></particletype_definition>
      <particle_definition>
        <speed><angle1>10</angle1><angle2>20</angle2><coneangle>30</coneangle>
          <amount><average>1.5</average><variance>0.5</variance></amount></speed>
        <acceleration><angle1>1</angle1><angle2>2</angle2><coneangle>3</coneangle>
          <amount><average>4</average><variance>5</variance></amount></acceleration>
        <lifetime><average>2</average><variance>0.25</variance></lifetime>
        <appeartime><average>100</average><variance>50</variance></appeartime>
        <size><average>40</average><variance>10</variance></size>
        <particletype>2</particletype><amount>12</amount>
        <fadein>1</fadein><fadeout>0</fadeout><transformspeed>3</transformspeed><transformacceleration>0</transformacceleration>
        <emission><type>rotation</type><angle1>45</angle1><angle2>90</angle2></emission>
        <emission><type>translation</type><average>1</average><variance>0</variance></emission>
        <emission><type>circle</type><radius>2</radius></emission>
        <emission><type>sphere</type><radius>3</radius></emission>
      </particle_definition>
      <particle_definition><amount>1</amount></particle_definition>)")));
  EXPECT_EQ(log, "");
  const cEffectDefinition& fire = Definition("fire");
  EXPECT_EQ(fire.time, 250);
  EXPECT_EQ(fire.appearType, 1);
  EXPECT_EQ(fire.texture, "fire.png");
  EXPECT_EQ(fire.effectId, 7);
  ASSERT_EQ(fire.particleTypes.size(), 1u);
  // The types are keyed by their id, so at(2) finds the entry with id 2, although the map holds
  // only one.
  const cParticleTypeRect& rect = fire.particleTypes.at(2);
  // Comparing whole vectors prints all the values when one is wrong. The fractions used in this
  // test, 1.5, 0.5 and 0.25, are exact in a float, so plain equality holds.
  EXPECT_EQ(std::vector<int>({rect.x, rect.y, rect.w, rect.h}), std::vector<int>({32, 0, 16, 8}));
  // This must stop the test on failure, because particles[0] and particles[1] are used below
  // without a bounds check.
  ASSERT_EQ(fire.particles.size(), 2u);
  const cParticleDefinition& particle = *fire.particles[0];
  EXPECT_EQ(std::vector<float>({particle.speed.angle1, particle.speed.angle2, particle.speed.coneAngle,
                                particle.speed.amount.average, particle.speed.amount.variance}),
            std::vector<float>({10, 20, 30, 1.5f, 0.5f}));
  EXPECT_EQ(std::vector<float>({particle.acceleration.angle1, particle.acceleration.angle2,
                                particle.acceleration.coneAngle, particle.acceleration.amount.average,
                                particle.acceleration.amount.variance}),
            std::vector<float>({1, 2, 3, 4, 5}));
  EXPECT_EQ(std::vector<float>({particle.lifetime.average, particle.lifetime.variance, particle.appearTime.average,
                                particle.appearTime.variance, particle.size.average, particle.size.variance}),
            std::vector<float>({2, 0.25f, 100, 50, 40, 10}));
  EXPECT_EQ(particle.particleType, 2);
  EXPECT_EQ(particle.amount, 12);
  // The flags alternate, so one read from the element next to it shows.
  EXPECT_EQ(std::vector<bool>({particle.fadeIn, particle.fadeOut, particle.transformSpeed,
                               particle.transformAcceleration}),
            std::vector<bool>({true, false, true, false}));
  ASSERT_EQ(particle.emissions.size(), 4u);
  // The emissions keep the order of the file, and the type text picks the class. The cast gives
  // null for any other class.
  EXPECT_NE(dynamic_cast<Particle::cEmission_Rotation*>(particle.emissions[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<Particle::cEmission_Translation*>(particle.emissions[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<Particle::cEmission_Circle*>(particle.emissions[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<Particle::cEmission_Sphere*>(particle.emissions[3].get()), nullptr);
  // The second definition sets nothing but its amount, so the four emissions of the first must not
  // carry over to it.
  EXPECT_EQ(fire.particles[1]->amount, 1);
  EXPECT_TRUE(fire.particles[1]->emissions.empty());

  // The texture manager comes with the file and loads from textures/.
  pParticleLoader.texture_manager().GetTexture("fire.png");
  EXPECT_EQ(particletest::lastTexturePath, "textures/fire.png");
}

// Bad entries are warned of and left out; the rest of the file loads.
TEST_F(ParticleLoader, SkipsBadEntriesWithTheirWarnings) {
  // Gives one bool for each emission that was kept, so the result checks number and kind together.
  // In the Sphere case the capital letter matches no known type, that emission is dropped, and
  // {true} says that the circle alone remains.
  auto emissionTypes = [](const cEffectDefinition& fire) {
    std::vector<bool> circles;
    for (const auto& emission : fire.particles.at(0)->emissions) {
      circles.push_back(dynamic_cast<Particle::cEmission_Circle*>(emission.get()) != nullptr);
    }
    return circles;
  };
  // The log is the complete expected text, and check receives the effect fire, so every case has
  // to define one. An empty log also counts as a result: the particle type without an id gets id 0
  // and is left out silently.
  struct Case {
    const char* what;
    std::string effects;
    std::string log;
    std::function<void(const cEffectDefinition& fire)> check;
  } cases[] = {
      {"a second effect of a name",
       Effect("fire", "<time>1</time>") + Effect("fire", "<time>2</time>") + Effect("smoke", ""),
       "Warning: duplicate definition of effect fire\n",
       [](const cEffectDefinition& fire) {
         // The first definition wins, so time stays 1 and not 2. Finding smoke shows that reading
         // goes on after the duplicate.
         EXPECT_EQ(fire.time, 1);
         EXPECT_TRUE(pParticleLoader.GetEffect("smoke"));
       }},
      {"a second particle type of an id",
       Effect("fire", "<particletype_definition><id>3</id><texcoord_x>1</texcoord_x></particletype_definition>"
                      "<particletype_definition><id>3</id><texcoord_x>2</texcoord_x></particletype_definition>"),
       "Warning: duplicate definition of particletype\n",
       [](const cEffectDefinition& fire) {
         ASSERT_EQ(fire.particleTypes.size(), 1u);
         EXPECT_EQ(fire.particleTypes.at(3).x, 1);
       }},
      {"particle type 0", Effect("fire", "<particletype_definition><texcoord_x>1</texcoord_x></particletype_definition>"),
       "", [](const cEffectDefinition& fire) { EXPECT_TRUE(fire.particleTypes.empty()); }},
      {"an emission of an unknown type",
       Effect("fire", "<particle_definition><emission><type>Sphere</type></emission>"
                      "<emission><type>circle</type></emission></particle_definition>"),
       "Warning: unknown emission type: Sphere\n",
       [&](const cEffectDefinition& fire) { EXPECT_EQ(emissionTypes(fire), std::vector<bool>({true})); }},
      {"an emission type with a format in it",
       Effect("fire", "<particle_definition><emission><type>%s%n</type></emission></particle_definition>"),
       "Warning: unknown emission type: %s%n\n",
       [&](const cEffectDefinition& fire) { EXPECT_TRUE(emissionTypes(fire).empty()); }},
  };
  // Every case defines fire anew, yet only the first expects a warning about a duplicate effect,
  // so each load has to drop the definitions of the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The text from the file must come out unchanged: the %s%n of the last case is printed as it
    // stands, not taken as a format.
    EXPECT_EQ(Load(Collection(c.effects)), c.log);
    c.check(Definition("fire"));
  }
}

// Missing numbers, and numbers that are no finite float, are 0.
TEST_F(ParticleLoader, NumbersThatAreMissingOrNotFiniteAreZero) {
  // 1e39 and 1e300 are finite as doubles but lie beyond the largest float, about 3.4e38, so they
  // count as not finite here, like the spelled-out nan and inf.
  Load(Collection(Effect("fire", R"(<time>oops</time>
      <particle_definition>
        <speed><angle1>nan</angle1><angle2>inf</angle2><coneangle>-inf</coneangle>
          <amount><average>1e39</average><variance>-1e39</variance></amount></speed>
        <lifetime><average>NAN</average><variance>1e300</variance></lifetime>
        <size><average>3.5</average></size>
        <emission><type>sphere</type><radius>infinity</radius></emission>
      </particle_definition>)")));
  const cEffectDefinition& fire = Definition("fire");
  EXPECT_EQ(fire.time, 0);
  EXPECT_EQ(fire.appearType, 0);
  EXPECT_EQ(fire.effectId, 0);
  EXPECT_EQ(fire.texture, "");
  const cParticleDefinition& particle = *fire.particles.at(0);
  // The 3.5 among the zeros shows that an ordinary number still gets through beside a missing one.
  // The acceleration has no element at all in the file.
  EXPECT_EQ(std::vector<float>({particle.speed.angle1, particle.speed.angle2, particle.speed.coneAngle,
                                particle.speed.amount.average, particle.speed.amount.variance,
                                particle.lifetime.average, particle.lifetime.variance, particle.size.average,
                                particle.size.variance, particle.acceleration.angle2}),
            std::vector<float>({0, 0, 0, 0, 0, 0, 0, 3.5f, 0, 0}));
  // The sphere of no radius puts its particle at the origin.
  float m[16];
  // Elements 3, 7 and 11 hold the position. A radius left infinite would make them infinite or
  // NaN, and NaN compares equal to nothing.
  particle.GetTransform(m);
  EXPECT_EQ(std::vector<float>({m[3], m[7], m[11]}), std::vector<float>({0, 0, 0}));
}

// The bound applies to each particle definition, not to the effect as a whole: the amounts kept
// are 1000, 0 and 1000. Only the first is warned of; -5 is raised to 0 silently, and exactly 1000
// is allowed.
TEST_F(ParticleLoader, HoldsTheParticlesOfABurstToTheBound) {
  const std::string log = Load(Collection(
      Effect("storm", "<particle_definition><amount>2147483647</amount></particle_definition>"
                      "<particle_definition><amount>-5</amount></particle_definition>"
                      "<particle_definition><amount>1000</amount></particle_definition>")));
  EXPECT_EQ(log, "Warning: effect storm asks for 2147483647 particles per burst, held to 1000\n");
  const cEffectDefinition& storm = Definition("storm");
  // The constant is used here, but the expected warning and the last amount spell out 1000, so a
  // new bound means changing those too.
  EXPECT_EQ(storm.particles.at(0)->amount, cParticleLoader::kMostParticlesPerBurst);
  EXPECT_EQ(storm.particles.at(1)->amount, 0);
  EXPECT_EQ(storm.particles.at(2)->amount, 1000);
}

TEST_F(ParticleLoader, FilesWithoutTheRootOrUnparsableLeaveNoDefinitions) {
  // The broken file is a good one cut after 60 characters. The cut has to fall before the closing
  // root tag, and substr returns the whole text if it is shorter than that.
  struct Case {
    const char* what;
    std::string contents;
    std::string log;
  } cases[] = {
      {"another root", "<effects>" + Effect("fire", "") + "</effects>", "could not find effect root node\n"},
      {"broken XML", Collection(Effect("fire", "")).substr(0, 60), "Couldn't parse " + dir_.File("particles.xml") + "\n"},
      {"empty", "", "Couldn't parse " + dir_.File("particles.xml") + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loading a good file first gives the failed load something to clear; otherwise the empty
    // definitions would prove nothing.
    Load(Collection(Effect("old", "")));
    EXPECT_EQ(Load(c.contents), c.log);
    EXPECT_TRUE(pParticleLoader.GetDefinitions().empty());
    EXPECT_THROW(pParticleLoader.texture_manager(), cException);
  }
  // Here the file must not exist, so the loader is called directly and the log captured by hand.
  testing::internal::CaptureStderr();
  pParticleLoader.Load(dir_.File("missing.xml"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't parse " + dir_.File("missing.xml") + "\n");
  // EXPECT_THROW cannot look at the message, so the exception is caught here, and FAIL covers the
  // case that nothing is thrown.
  try {
    pParticleLoader.texture_manager();
    FAIL();
  } catch (const cException& exception) {
    EXPECT_EQ(exception.GetMessage(), "invalid call of cParticleLoader::texture_manager ()");
  }
}

// zap comes first in the file but bolt comes first by name, and both have id 5, so getting bolt
// shows which order decides.
TEST_F(ParticleLoader, FindsTheFirstEffectInNameOrderByItsId) {
  Load(Collection(Effect("zap", "<effect_id>5</effect_id>") + Effect("bolt", "<effect_id>5</effect_id><time>9</time>") +
                  Effect("fire", "<effect_id>6</effect_id>")));
  // Comparing pointers shows that both lookups lead to the same stored definition.
  EXPECT_EQ(pParticleLoader.GetEffectById(5), pParticleLoader.GetEffect("bolt"));
  EXPECT_EQ(pParticleLoader.GetEffectById(6), pParticleLoader.GetEffect("fire"));
  EXPECT_EQ(pParticleLoader.GetEffectById(7), nullptr);
  pParticleLoader.Clear();
  EXPECT_TRUE(pParticleLoader.GetDefinitions().empty());
  EXPECT_EQ(pParticleLoader.GetEffect("fire"), nullptr);
}

}  // namespace
