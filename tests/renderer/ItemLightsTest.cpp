// The lights of world items: the light of an item's model, and the light set that the lights
// around it reach, over the item's life.

#include "renderer/DynamicObjects.h"

#include <gtest/gtest.h>

#include "renderer/3d/LightFixtures.h"
#include "renderer/3d/MotiveBasedLight.h"

namespace {

using namespace lightfixture;

class ItemLights : public ::testing::Test {
 protected:
  void TearDown() override {
    pDynamicObjectList.Clear();
    pLightManager.Clear();
  }
  static cDynamicObject* Place(uint32_t serial, uint16_t tile, int x, int y) {
    return pDynamicObjectList.AddWorldItem(serial, tile, 0, x, y, 0, 1, 0, 0, 0);
  }
  static size_t Lights() { return pLightManager.GetLights().size(); }

  ModelShapes shapes_;
};

TEST_F(ItemLights, ALampItemKeepsExactlyOneLightWhereverItIsSentUntilItGoes) {
  cDynamicObject* lamp = Place(1, kLamp, 10, 10);
  ASSERT_NE(lamp->pointLight, nullptr);
  EXPECT_FLOAT_EQ(lamp->pointLight->x, 10.5f);
  EXPECT_FLOAT_EQ(lamp->pointLight->z, kLampHeight * 10);
  EXPECT_EQ(Lights(), 1u);
  EXPECT_EQ(Place(1, kLamp, 10, 10), lamp);  // sent again where it is
  EXPECT_EQ(Lights(), 1u);
  lamp = Place(1, kLamp, 30, 10);  // moved
  EXPECT_EQ(Lights(), 1u);
  EXPECT_FLOAT_EQ(lamp->pointLight->x, 30.5f);
  pDynamicObjectList.Delete(1);
  EXPECT_EQ(Lights(), 0u);
  Place(1, kLamp, 30, 10);
  pDynamicObjectList.Clear();
  EXPECT_EQ(Lights(), 0u);
}

TEST_F(ItemLights, AnItemIsLitByTheLightsAroundItAndByItsOwnOnce) {
  cDynamicObject* lamp = Place(1, kLamp, 10, 10);
  cDynamicObject* chest = Place(2, kChest, 11, 10);  // comes after the light
  cDynamicObject* other = Place(3, kLamp, 12, 10);   // brings one more
  ASSERT_NE(chest->lightSet, nullptr);
  EXPECT_EQ(chest->lightSet->WeightSets().size(), 2u);
  EXPECT_EQ(lamp->lightSet->WeightSets().size(), 2u);
  EXPECT_EQ(other->lightSet->WeightSets().size(), 2u);
  EXPECT_NE(other->lightSet->WeightSets()[0].light, other->lightSet->WeightSets()[1].light);
  pDynamicObjectList.Delete(3);
  ASSERT_EQ(chest->lightSet->WeightSets().size(), 1u);
  EXPECT_EQ(chest->lightSet->WeightSets()[0].light, lamp->pointLight);
}

TEST_F(ItemLights, AKeptItemLightsItsNewLightSetAndLosesTheLightOfAModelItNoLongerHas) {
  cDynamicObject* lamp = Place(1, kLamp, 10, 10);
  lamp->relight = false;  // drawn since
  Place(1, kLamp, 10, 10);
  EXPECT_TRUE(lamp->relight);  // its new light set has no sun term yet
  Place(1, 0x999, 10, 10);     // the same item as a tile without a model
  EXPECT_EQ(lamp->pointLight, nullptr);
  EXPECT_EQ(lamp->lightSet, nullptr);
  EXPECT_EQ(Lights(), 0u);
}

}  // namespace
