// Point lights: the blocks a light reaches, flickering, and the light manager handing lights to
// the blocks of their range and to the items.

#include "renderer/3d/LightManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "renderer/3d/FakeMap.h"
#include "renderer/3d/LightFixtures.h"
#include "renderer/3d/MapBlock3D.h"
#include "renderer/DynamicObjects.h"

namespace {

using namespace lightfixture;

const cLight3D::Colour kOrange{255, 150, 60, 0};

// The bounds are the position less and plus (radius + 1), divided by the 8 cells of a block. At
// 20.5 with radius 3 that is 16.5 to 24.5, so blocks 2 to 3.
TEST(Light3D, ReachesTheBlocksWithinItsRadiusAndOneCellMore) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float x, y, radius;
    int x1, y1, x2, y2;
  } cases[] = {
      {20.5f, 20.5f, 3, 2, 2, 3, 3},
      {4, 4, 1, 0, 0, 0, 0},
      {-20.5f, 0.5f, 3, -3, 0, -2, 0},  // the division rounds toward zero
      // A damaged model file: bounds held to int, no light anywhere from a NaN.
      {1e30f, -1e30f, 1, INT_MAX / 8, INT_MIN / 8, INT_MAX / 8, INT_MIN / 8},
      {nan, 5, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const cLight3D light(c.x, c.y, 0, c.radius, kOrange);
    EXPECT_EQ(light.x1, c.x1) << c.x;
    EXPECT_EQ(light.y1, c.y1) << c.y;
    EXPECT_EQ(light.x2, c.x2) << c.x;
    EXPECT_EQ(light.y2, c.y2) << c.y;
  }
}

// The shorter delay is at least 10, the longer at least 10 more than the shorter, and the amount
// stays within 0 to 100. So 30 and 35 become 30 and 40. The last case has no room for the 10 more:
// the sum must stop at INT_MAX rather than overflow.
TEST(FlickeringLight, DelaysAndAmountAreHeldToTheirBounds) {
  struct Case {
    int minDelay, maxDelay, amount;
    int heldMin, heldMax, heldAmount;
  } cases[] = {
      {5, 8, 150, 10, 20, 100},
      {60, 200, 40, 60, 200, 40},
      {30, 35, -5, 30, 40, 0},
      {INT_MAX, 0, 1, INT_MAX, INT_MAX, 1},
  };
  for (const Case& c : cases) {
    const cFlickeringLight3D light(0, 0, 0, 3, kOrange, c.minDelay, c.maxDelay, c.amount);
    EXPECT_EQ(light.MinDelay(), c.heldMin) << c.minDelay;
    EXPECT_EQ(light.MaxDelay(), c.heldMax) << c.maxDelay;
    EXPECT_EQ(light.Amount(), c.heldAmount) << c.amount;
  }
}

// With amount 0 a drawn target is 1 - 0 = 1, so the strength has nowhere to drift and the colour
// stays as given at whatever tick.
TEST(FlickeringLight, WithoutAnAmountKeepsItsFullStrength) {
  cFlickeringLight3D light(0, 0, 0, 3, kOrange, 10, 20, 0);
  for (uint32_t tick : {5u, 100u, 101u, 5000u, 5001u}) {
    light.Update(tick);
    EXPECT_FLOAT_EQ(light.Intensity(), 1);
    EXPECT_EQ(light.colour.r, 255);
    EXPECT_EQ(light.colour.g, 150);
    EXPECT_EQ(light.colour.b, 60);
  }
}

// Reads four values of rand ahead, then seeds again so that the light draws the same ones. This
// relies on Update taking two values for a draw, the target first and the delay second, and on
// nothing else calling rand in between.
TEST(FlickeringLight, DriftsToEachTargetAtItsRateAndDrawsTheNextOne) {
  cFlickeringLight3D light(0, 0, 0, 3, kOrange, 60, 200, 40);
  srand(11);
  int r[4];
  for (int& value : r) value = rand();
  srand(11);
  light.Update(1000);  // the first step reaches the starting target at once
  // With amount 40 the target falls between 1 and just above 0.6, and the delay between 60 and
  // just under 200 ticks. A value of 500 gives target 0.8 and delay 130.
  const float target = 1 - float(r[0] % 1000) * 0.00001f * 40;
  float delay = float(r[1] % 1000) * 0.001f * 140 + 60;
  EXPECT_FLOAT_EQ(light.Intensity(), 1);
  EXPECT_FLOAT_EQ(light.Target(), target);
  EXPECT_FLOAT_EQ(light.Rate(), (target - 1) / delay);

  // Half way there: the colour follows the square of the strength.
  const uint32_t half = 1000 + uint32_t(delay / 2);
  light.Update(half);
  // The rate is the change of strength in one tick, so the strength grows by the ticks passed
  // since the last update times the rate. Squared for the colour, a strength of 0.8 would turn red
  // 255 into 163.
  const float intensity = 1 + float(half - 1000) * light.Rate();
  EXPECT_FLOAT_EQ(light.Intensity(), intensity);
  EXPECT_EQ(light.colour.r, uint8_t(intensity * intensity * 255));
  EXPECT_EQ(light.colour.b, uint8_t(intensity * intensity * 60));

  // Past the target: the strength is the target, and the next two values draw the next one.
  const float next = 1 - float(r[2] % 1000) * 0.00001f * 40;
  // Taken from the first delay, before that variable is reused for the second draw. The 200 extra
  // ticks would carry the strength well past the target if it were not held there.
  const uint32_t past = 1000 + uint32_t(delay) + 200;
  delay = float(r[3] % 1000) * 0.001f * 140 + 60;
  light.Update(past);
  EXPECT_FLOAT_EQ(light.Intensity(), target);
  EXPECT_FLOAT_EQ(light.Target(), next);
  // The new drift starts from the target just reached, not from full strength.
  EXPECT_FLOAT_EQ(light.Rate(), (next - target) / delay);
}

// Starts without a map buffer. A test that needs blocks makes a local CurrentMapbuffer, which
// clears its blocks and the lights at the end of the test body, before TearDown runs.
class LightManagerTest : public ::testing::Test {
 protected:
  LightManagerTest() : map_(8, 8) { map_.Fill(3, 0); }
  // Runs before the fixture's members are destroyed, so items and lights go while the models and
  // the map still exist.
  void TearDown() override {
    pDynamicObjectList.Clear();
    pLightManager.Clear();
  }

  // Encodes the light into a model stream and reads it back, so the tests use a definition as the
  // model class decodes it. It is returned by value because the model is a temporary that ends
  // with the return statement.
  static cStaticModelLight Definition(bool flickering) {
    datawriter::ModelLight light;
    light.flickering = flickering;
    light.x = 0.5f, light.y = 0.25f, light.z = 1.5f;
    light.radius = 3;
    light.minDelay = 60, light.maxDelay = 200, light.amount = 40;
    datawriter::StaticModelData data;
    data.light = light;
    cStaticTextureLoader textures;
    return *cStaticModel(&textures, datawriter::EncodeModelStream(data)).Light();
  }
  // Counts by the light's address: 0 means the block does not hold it, 1 that it took it once, and
  // more would mean that it was added twice.
  static size_t SetsOf(const cMapblock3D& block, const cLight3D* light) {
    size_t count = 0;
    for (const cLightWeightSet& set : block.GroundLight().WeightSets()) count += set.light == light;
    return count;
  }

  ModelShapes shapes_;
  FakeMap map_;
};

TEST_F(LightManagerTest, ADefinitionMakesALightAtItsOffsetAndNoneMakesNothing) {
  const cStaticModelLight steady = Definition(false), flickering = Definition(true);
  EXPECT_EQ(pLightManager.AddLight(10, 20, 30, nullptr), nullptr);
  EXPECT_TRUE(pLightManager.GetLights().empty());

  cLight3D* light = pLightManager.AddLight(10, 20, 30, &steady);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(dynamic_cast<cFlickeringLight3D*>(light), nullptr);
  EXPECT_FLOAT_EQ(light->x, 10.5f);
  EXPECT_FLOAT_EQ(light->y, 20.25f);
  // 30 + 1.5 * 10 = 45, while x and y add their offsets unscaled.
  EXPECT_FLOAT_EQ(light->z, 45);  // the offset is in model units: tens of game z
  EXPECT_FLOAT_EQ(light->radius, 3);
  auto* flicker = dynamic_cast<cFlickeringLight3D*>(pLightManager.AddLight(10, 20, 30, &flickering));
  ASSERT_NE(flicker, nullptr);
  EXPECT_EQ(flicker->MaxDelay(), 200);
  EXPECT_EQ(pLightManager.GetLights().size(), 2u);

  // Only the flickering one changes with the tick.
  pLightManager.Update(5000);
  pLightManager.Update(5001);
  EXPECT_NE(flicker->Target(), 1);
  EXPECT_EQ(light->colour.g, 255);
}

TEST_F(LightManagerTest, ALightReachesTheCachedBlocksOfItsRangeAndTheItemsUntilItIsRemoved) {
  CurrentMapbuffer current;
  cMapbuffer& buffer = current.buffer;
  // Both blocks are made before the light, so that AddLight itself has to find them in the buffer.
  // The range is blocks 2 to 3 on both axes, which leaves out (5, 5).
  cMapblock3D* near = current.buffer.GetBlock(2, 2);
  cMapblock3D* far = current.buffer.GetBlock(5, 5);
  cDynamicObject* item = pDynamicObjectList.AddWorldItem(1, kChest, 0, 21, 21, 0, 1, 0, 0, 0);
  const cStaticModelLight steady = Definition(false);
  cLight3D* light = pLightManager.AddLight(23, 20, 0, &steady);  // at (23.5, 20.25): blocks 2..3
  EXPECT_EQ(SetsOf(*near, light), 1u);
  EXPECT_EQ(SetsOf(*far, light), 0u);
  ASSERT_EQ(item->lightSet->WeightSets().size(), 1u);
  EXPECT_EQ(item->lightSet->WeightSets()[0].light, light);

  // A block generated later in the range takes it when it is made.
  cMapblock3D* later = buffer.GetBlock(3, 2);
  EXPECT_EQ(SetsOf(*later, light), 1u);

  pLightManager.RemoveLight(light);
  EXPECT_TRUE(pLightManager.GetLights().empty());
  EXPECT_EQ(SetsOf(*near, light), 0u);
  EXPECT_EQ(SetsOf(*later, light), 0u);
  EXPECT_TRUE(item->lightSet->WeightSets().empty());
}

// The light lives on the stack and is handed to the block and the items directly, past the
// manager's own list. Declared last, it is also destroyed before the buffer, so the blocks must
// have let go of it by then.
TEST_F(LightManagerTest, ALightItDoesNotHoldIsTakenFromTheWorldAndNotDeleted) {
  CurrentMapbuffer current;
  cMapblock3D* block = current.buffer.GetBlock(2, 2);
  cDynamicObject* item = pDynamicObjectList.AddWorldItem(1, kChest, 0, 21, 21, 0, 1, 0, 0, 0);
  cLight3D stray(20.5f, 20.5f, 10, 3, kOrange);
  block->AddLight(&stray);
  pDynamicObjectList.AddLight(&stray);
  ASSERT_EQ(SetsOf(*block, &stray), 1u);
  pLightManager.RemoveLight(&stray);  // the sanitizer would see a delete of the stack
  EXPECT_EQ(SetsOf(*block, &stray), 0u);
  EXPECT_TRUE(item->lightSet->WeightSets().empty());
}

// The manager has to cope with a null pMapbuffer both when it adds a light and when it removes
// one.
TEST_F(LightManagerTest, WithoutAMapBufferLightsReachTheItemsAlone) {
  ASSERT_EQ(pMapbuffer, nullptr);
  cDynamicObject* item = pDynamicObjectList.AddWorldItem(1, kChest, 0, 21, 21, 0, 1, 0, 0, 0);
  const cStaticModelLight steady = Definition(false);
  cLight3D* light = pLightManager.AddLight(20, 20, 0, &steady);
  EXPECT_EQ(item->lightSet->WeightSets().size(), 1u);
  pLightManager.RemoveLight(light);
  EXPECT_TRUE(item->lightSet->WeightSets().empty());
}

// The lamp's model defines a light, so adding the item creates one that the item points to and
// that also reaches the chest a cell away. Clear must reset that pointer along with the weight
// sets, or the item would keep the address of a light that is gone.
TEST_F(LightManagerTest, ClearingTakesEveryLightFromTheItemsThatCarryOne) {
  cDynamicObject* lamp = pDynamicObjectList.AddWorldItem(1, kLamp, 0, 21, 21, 0, 1, 0, 0, 0);
  cDynamicObject* chest = pDynamicObjectList.AddWorldItem(2, kChest, 0, 22, 21, 0, 1, 0, 0, 0);
  ASSERT_NE(lamp->pointLight, nullptr);
  EXPECT_EQ(chest->lightSet->WeightSets().size(), 1u);
  pLightManager.Clear();
  EXPECT_TRUE(pLightManager.GetLights().empty());
  EXPECT_EQ(lamp->pointLight, nullptr);
  EXPECT_TRUE(chest->lightSet->WeightSets().empty());
  pDynamicObjectList.Delete(1);  // nothing left to remove twice
}

}  // namespace
