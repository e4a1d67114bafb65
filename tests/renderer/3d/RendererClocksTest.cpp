// The renderer's clocks: roof fades, the sun's swing and the water's waves.

#include <gtest/gtest.h>

#include <cmath>

#include "renderer/3d/Renderer3D.h"
#include "renderer/3d/SceneLighting.h"
#include "renderer/3d/SunCycle.h"
#include "renderer/3d/WaterClock.h"

namespace {

cFader Fade(uint32_t start, uint32_t duration, float from, float to) {
  cFader fader;
  fader.startTick = start;
  fader.duration = duration;
  fader.startAlpha = fader.currentAlpha = from;
  fader.endAlpha = to;
  return fader;
}

TEST(RoofFade, RampsLinearlyThenStopsAtItsEnd) {
  struct Case {
    uint32_t now;
    float alpha;
    bool done;
  } cases[] = {
      {1000, 255, false}, {1500, 191.5f, false}, {3000, 1, false}, {3001, 1, true},
  };
  for (const Case& c : cases) {
    cFader fader = Fade(1000, 2000, 255, 1);
    AdvanceFader(fader, c.now);
    EXPECT_NEAR(fader.currentAlpha, c.alpha, 1e-3) << c.now;
    EXPECT_EQ(fader.done, c.done) << c.now;
    EXPECT_EQ(fader.startTick == 0, c.done) << c.now;
  }
}

// ROOF_FADE_TIME 0 would divide by the duration; such a fade simply ends at once.
TEST(RoofFade, OfNoDurationEndsAtOnce) {
  cFader fader = Fade(1000, 0, 1, 255);
  AdvanceFader(fader, 1000);
  EXPECT_TRUE(fader.done);
  EXPECT_FLOAT_EQ(fader.currentAlpha, 255);
}

TEST(RoofFade, StoppedFadeIsLeftAlone) {
  cFader fader = Fade(0, 2000, 255, 1);
  AdvanceFader(fader, 5000);
  EXPECT_FALSE(fader.done);
  EXPECT_FLOAT_EQ(fader.currentAlpha, 255);
}

Vector3 SunAt(float angle) {
  return Normalise({std::sin(angle) * std::cos(0.6f), std::cos(angle) * std::sin(0.6f), std::sin(angle)});
}

TEST(Sun, StepsEveryFifteenSecondsByAboutAHundredthOfARadian) {
  SunCycle sun;
  Vector3 vector{0.1f, 0.2f, 0.6f};
  EXPECT_FALSE(sun.Step(15000, vector));
  EXPECT_FLOAT_EQ(vector.z, 0.6f);  // not normalised before the first step
  ASSERT_TRUE(sun.Step(15001, vector));
  EXPECT_FLOAT_EQ(sun.angle, 0.415f);
  EXPECT_NEAR(vector.x, SunAt(0.415f).x, 1e-6);
  EXPECT_NEAR(vector.y, SunAt(0.415f).y, 1e-6);
  EXPECT_NEAR(vector.z, SunAt(0.415f).z, 1e-6);
  EXPECT_FALSE(sun.Step(30001, vector));
  EXPECT_TRUE(sun.Step(30002, vector));
}

// The first world frame may come an hour after start-up; the sun moves one step, not across
// the sky and below the horizon.
TEST(Sun, LongWaitCountsAsOneStep) {
  SunCycle sun;
  Vector3 vector;
  ASSERT_TRUE(sun.Step(3600000, vector));
  EXPECT_FLOAT_EQ(sun.angle, 0.415f);
  EXPECT_GT(vector.z, 0);
}

TEST(Sun, TurnsBackAtEveningAndMorning) {
  SunCycle sun;
  sun.angle = 2.82f;
  Vector3 vector;
  uint32_t now = 0;
  sun.Step(now += 15001, vector);
  EXPECT_FLOAT_EQ(sun.direction, -1);
  sun.Step(now += 15001, vector);
  EXPECT_FLOAT_EQ(sun.angle, 2.82f);
  sun.angle = 0.32f;
  sun.Step(now += 15001, vector);
  EXPECT_FLOAT_EQ(sun.direction, 1);
}

// quarn_deinit and quarn_init make a new renderer: its world is lit from the first sun again.
TEST(Sun, EveryNewRendererStartsFromTheFirstSunVector) {
  pSceneLighting.sun = {1, 0, 0};
  Renderer3D renderer;
  EXPECT_FLOAT_EQ(pSceneLighting.sun.x, 0.1f);
  EXPECT_FLOAT_EQ(pSceneLighting.sun.y, 0.2f);
  EXPECT_FLOAT_EQ(pSceneLighting.sun.z, 0.6f);
}

TEST(Water, ClockStartsOnItsFirstAdvanceAndRunsRoundEveryTwoSeconds) {
  WaterClock clock;
  clock.Advance(5000);
  EXPECT_FLOAT_EQ(clock.seconds, 0);
  clock.Advance(6500);
  EXPECT_FLOAT_EQ(clock.seconds, 1.5f);
  clock.Advance(7000);
  EXPECT_FLOAT_EQ(clock.seconds, 0);
  clock.Advance(7250);
  EXPECT_FLOAT_EQ(clock.seconds, 0.25f);
}

}  // namespace
