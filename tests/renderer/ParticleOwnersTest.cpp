// The particle effects of world items and characters: a brazier's fire started by its model,
// replaced when the item is sent again and stopped when it goes; a character's effect that
// follows it and is replaced.

#include <gtest/gtest.h>

#include <functional>

#include "datawriter/ByteWriter.h"
#include "datawriter/DemoParticles.h"
#include "datawriter/DemoStaticModels.h"
#include "datawriter/DemoWorld.h"
#include "datawriter/ParticlesXmlWriter.h"
#include "loaders/StaticModelLoader.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"
#include "renderer/particles/ParticleHandler.h"
#include "renderer/particles/ParticleLoader.h"
#include "support/FakeClock.h"
#include "support/ScratchDir.h"

namespace {

using datawriter::DemoParticles;
using datawriter::DemoWorld;

bool NoImage(const std::string&, Texture&) { return false; }

// The demo's models and particle effects loaded; the lists and the effects emptied after.
class ParticleOwners : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> models;
    std::string error;
    ASSERT_TRUE(datawriter::DemoStaticModels(models, error)) << error;
    ASSERT_TRUE(datawriter::WriteFile(dir_.File("models.qxm"), models));
    testing::internal::CaptureStderr();
    pStaticModelLoader.Init(dir_.File("models.qxm"));
    testing::internal::GetCapturedStderr();
    pStaticShapes = &pStaticModelLoader;
    dir_.Write("particles.xml", datawriter::ParticlesXml(DemoParticles::Effects()));
    pParticleLoader.SetTextureLoader(NoImage);
    pParticleLoader.Load(dir_.File("particles.xml"));
  }
  void TearDown() override {
    Out([] {
      pDynamicObjectList.Clear();
      pCharacterList.Clear();
    });
    pParticleHandler.Clear();
    pParticleLoader.Clear();
    pParticleLoader.SetTextureLoader(LoadTexture);
    pStaticShapes = nullptr;
    pStaticModelLoader.DeInit();
  }

  static std::string Out(const std::function<void()>& step) {
    testing::internal::CaptureStdout();
    step();
    return testing::internal::GetCapturedStdout();
  }
  static cDynamicObject* Brazier(uint32_t serial, int x, int y, int z) {
    return pDynamicObjectList.AddWorldItem(serial, DemoWorld::kBrazier, 0, x, y, z, 1, 0, 0, 0);
  }
  static int Running() {
    int running = 0;
    for (const auto& entry : pParticleHandler.GetEffects()) running += entry.second->IsActive();
    return running;
  }
  void UpdateAt(uint32_t now) {
    clock_.Set(now);
    pParticleHandler.Update();
  }

  testsupport::ScratchDir dir_;
  testsupport::FakeClock clock_{1000};
};

TEST_F(ParticleOwners, ABraziersModelRunsOneFireWhereverItIsSent) {
  cDynamicObject* item = nullptr;
  EXPECT_EQ(Out([&] { item = Brazier(5, 90, 100, 20); }), "Effect[Adding Effect \"fire\" (1)]");
  EXPECT_EQ(item->effectId, 1u);
  const cStaticModelEffect* fire = pStaticModelLoader.GetModel(DemoWorld::kBrazier)->Effect();
  const cParticleEffect* effect = pParticleHandler.GetEffect(1);
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->Position().x, 90 + fire->x);
  EXPECT_FLOAT_EQ(effect->Position().y, 100 + fire->y);
  EXPECT_FLOAT_EQ(effect->Position().z, 2 + fire->z);
  EXPECT_EQ(Running(), 1);

  // Sent again at the same place: the record is kept, and its fire started afresh.
  EXPECT_EQ(Out([] { Brazier(5, 90, 100, 20); }), "[Removing Effect 1]\nEffect[Adding Effect \"fire\" (2)]");
  EXPECT_EQ(item->effectId, 2u);
  EXPECT_EQ(Running(), 1);
  // Elsewhere: a new record, and the old one's fire stopped as it goes.
  EXPECT_EQ(Out([] { Brazier(5, 91, 100, 20); }), "[Removing Effect 2]\nEffect[Adding Effect \"fire\" (3)]");
  EXPECT_EQ(Running(), 1);
  EXPECT_FLOAT_EQ(pParticleHandler.GetEffect(3)->Position().x, 91 + fire->x);

  UpdateAt(1100);
  EXPECT_FALSE(pParticleHandler.GetEffect(3)->Particles().empty());
  EXPECT_EQ(Out([] { pDynamicObjectList.Delete(5); }), "[Removing Effect 3]\n");
  EXPECT_EQ(Running(), 0);
  // Its flames die out, and with them the effect.
  UpdateAt(3000);
  UpdateAt(4000);
  EXPECT_TRUE(pParticleHandler.GetEffects().empty());
}

TEST_F(ParticleOwners, ItemsWithoutAnEffectStartNoneAndEmptyingTheListStopsEveryFire) {
  EXPECT_EQ(Out([] { pDynamicObjectList.AddWorldItem(1, DemoWorld::kChest, 0, 10, 10, 0, 1, 0, 0, 0); }), "");
  Out([] {
    Brazier(2, 10, 11, 0);
    Brazier(3, 10, 12, 0);
  });
  // A brazier turned into a chest where it stands lets go of its fire.
  EXPECT_EQ(Out([] { pDynamicObjectList.AddWorldItem(3, DemoWorld::kChest, 0, 10, 12, 0, 1, 0, 0, 0); }),
            "[Removing Effect 2]\n");
  EXPECT_EQ(pDynamicObjectList.Get(3)->effectId, 0u);
  // So does one that becomes a tile without a model.
  const uint16_t kNoModel = 0x0001;
  ASSERT_EQ(pStaticShapes->GetShape(kNoModel), nullptr);
  Out([] { Brazier(3, 10, 12, 0); });
  EXPECT_EQ(Out([&] { pDynamicObjectList.AddWorldItem(3, kNoModel, 0, 10, 12, 0, 1, 0, 0, 0); }),
            "[Removing Effect 3]\n");
  EXPECT_EQ(pDynamicObjectList.Get(3)->effectId, 0u);
  EXPECT_EQ(Out([] { pDynamicObjectList.Clear(); }), "[Removing Effect 1]\n");
  EXPECT_EQ(Running(), 0);
  // Records handed over for a later deletion let go of their fires at once.
  Out([] { Brazier(4, 10, 13, 0); });
  cDynamicObjectList::Items handed;
  EXPECT_EQ(Out([&] { handed = pDynamicObjectList.Release(); }), "[Removing Effect 4]\n");
  EXPECT_EQ(Running(), 0);
}

TEST_F(ParticleOwners, ACharactersEffectFollowsItUntilAnotherReplacesIt) {
  cCharacter* character = pCharacterList.Add(9, 50, 60, 30, 400);
  const uint32_t first = pParticleHandler.AddEffectById(DemoParticles::kSmokeId, 50, 60, 3);
  character->SetEffect(first);
  character->x = 52, character->y = 61, character->z = 40;
  character->Handle(0.01f);
  const cParticleEffect* effect = pParticleHandler.GetEffect(first);
  EXPECT_FLOAT_EQ(effect->Position().x, 52);
  EXPECT_FLOAT_EQ(effect->Position().y, 61);
  EXPECT_FLOAT_EQ(effect->Position().z, 4);

  const uint32_t second = pParticleHandler.AddEffectById(DemoParticles::kFireId, 52, 61, 4);
  EXPECT_EQ(Out([&] { character->SetEffect(second); }), "[Removing Effect 1]\n");
  EXPECT_FALSE(pParticleHandler.GetEffect(first)->IsActive());
  EXPECT_TRUE(pParticleHandler.GetEffect(second)->IsActive());
  character->x = 53;
  character->Handle(0.01f);
  EXPECT_FLOAT_EQ(pParticleHandler.GetEffect(first)->Position().x, 52);
  EXPECT_FLOAT_EQ(pParticleHandler.GetEffect(second)->Position().x, 53);
  EXPECT_EQ(Out([&] { character->SetEffect(0); }), "[Removing Effect 2]\n");
  EXPECT_EQ(Out([&] { character->SetEffect(0); }), "");
}

}  // namespace
