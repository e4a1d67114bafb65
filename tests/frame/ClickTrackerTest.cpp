#include "ClickTracker.h"

#include <gtest/gtest.h>

namespace {

void ExpectClick(const std::optional<Click>& click, int x, int y, int button, bool isDouble) {
  ASSERT_TRUE(click.has_value());
  EXPECT_EQ(click->x, x);
  EXPECT_EQ(click->y, y);
  EXPECT_EQ(click->button, button);
  EXPECT_EQ(click->isDouble, isDouble);
}

TEST(ClickTracker, TwoReleasesWithin300msAreOneDoubleClickAtTheFirstPoint) {
  ClickTracker clicks;
  EXPECT_FALSE(clicks.Release(10, 20, 1, 1000));
  EXPECT_FALSE(clicks.Expire(1249));
  ExpectClick(clicks.Release(15, 25, 1, 1250), 10, 20, 1, true);
  EXPECT_FALSE(clicks.Pending());
  EXPECT_FALSE(clicks.Expire(5000));  // no single click follows
}

TEST(ClickTracker, AReleaseThatWaited300msIsASingleClick) {
  ClickTracker clicks;
  clicks.Release(10, 20, 1, 1000);
  EXPECT_FALSE(clicks.Expire(1299));
  ExpectClick(clicks.Expire(1300), 10, 20, 1, false);
  EXPECT_FALSE(clicks.Expire(1301));

  // Two releases 350 ms apart: the first is single, the second waits anew.
  clicks.Release(1, 2, 1, 2000);
  ExpectClick(clicks.Expire(2350), 1, 2, 1, false);
  EXPECT_FALSE(clicks.Release(3, 4, 1, 2350));
  ExpectClick(clicks.Pending(), 3, 4, 1, false);
}

TEST(ClickTracker, ALateSecondReleaseDeliversTheFirstAndWaitsItself) {
  ClickTracker clicks;
  clicks.Release(1, 2, 1, 1000);
  ExpectClick(clicks.Release(3, 4, 1, 1300), 1, 2, 1, false);
  ExpectClick(clicks.Pending(), 3, 4, 1, false);
}

TEST(ClickTracker, ReleasesOfDifferentButtonsAreNeverPaired) {
  ClickTracker clicks;
  // A right-button walk ends, then the left button clicks elsewhere within 300 ms.
  clicks.Release(100, 100, 3, 1000);
  ExpectClick(clicks.Release(400, 300, 1, 1100), 100, 100, 3, false);
  ExpectClick(clicks.Pending(), 400, 300, 1, false);
  ExpectClick(clicks.Release(402, 301, 1, 1200), 400, 300, 1, true);
}

TEST(ClickTracker, TheWindowSurvivesTheTickCounterWrapping) {
  ClickTracker clicks;
  clicks.Release(1, 1, 1, 0xFFFFFF00u);
  EXPECT_FALSE(clicks.Expire(0x10));  // 0x110 ms later
  ExpectClick(clicks.Release(2, 2, 1, 0x20), 1, 1, 1, true);
  clicks.Release(1, 1, 1, 0);  // a release at tick 0 waits like any other
  ExpectClick(clicks.Expire(300), 1, 1, 1, false);
}

}  // namespace
