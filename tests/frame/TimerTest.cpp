#include "TimerFactory.h"

#include <gtest/gtest.h>

namespace {

int64_t fakeNow = 0;
int64_t FakeCounter() { return fakeNow; }

// Timers on a clock the test moves by hand, one count per millisecond, with known costs.
class TimerTest : public testing::Test {
 protected:
  TimerTest() : saved_(pTimerCalibration) {
    pTimerCalibration.readCounter = FakeCounter;
    pTimerCalibration.ticksPerMillisecond = 1;
    pTimerCalibration.startCost = 0;
    pTimerCalibration.nestedPlainCost = 0;
    pTimerCalibration.nestedFlaggedCost = 0;
    fakeNow = 1000;
  }
  ~TimerTest() override { pTimerCalibration = saved_; }

  TimerCalibration saved_;
};

TEST_F(TimerTest, TotalsCoverEveryRun) {
  CHiFreqTimer timer;
  timer.Start(true);
  fakeNow += 5;
  timer.Start(true);  // already running: stays in its first run
  fakeNow += 5;
  timer.Stop();
  timer.Stop();  // not running: no sample
  EXPECT_EQ(timer.GetSampleCount(), 1u);
  EXPECT_DOUBLE_EQ(timer.GetTotal(), 10);

  fakeNow += 100;  // not running, not counted
  timer.Start(true);
  fakeNow += 7;
  timer.Stop();
  EXPECT_EQ(timer.GetSampleCount(), 2u);
  EXPECT_DOUBLE_EQ(timer.GetTotal(), 17);
}

TEST_F(TimerTest, TotalsAreCorrectedByTheMeasuredCosts) {
  pTimerCalibration.startCost = 0.5;
  pTimerCalibration.nestedPlainCost = 2;
  pTimerCalibration.nestedFlaggedCost = 3;
  CHiFreqTimer outer, plain, flagged;
  outer.Start(true);
  for (int i = 0; i < 2; ++i) {
    CTimerProxy guard(&plain);
    fakeNow += 1;
  }
  flagged.Start(true);
  fakeNow += 1;
  flagged.Stop();
  fakeNow += 20;
  outer.Stop();
  // 23 ms measured, less its own flagged start (1.4 x 0.5), two nested plain and one nested flagged runs.
  EXPECT_DOUBLE_EQ(outer.GetTotal(), 23 - 0.7 - 2 * 2 - 3);
  EXPECT_DOUBLE_EQ(plain.GetTotal(), 2 - 2 * 0.5);
  EXPECT_DOUBLE_EQ(flagged.GetTotal(), 1 - 0.7);
}

TEST_F(TimerTest, TotalsNeverGoBelowZero) {
  pTimerCalibration.startCost = 10;
  CHiFreqTimer timer;
  timer.Start(false);
  fakeNow += 1;
  timer.Stop();
  EXPECT_EQ(timer.GetTotal(), 0);
}

TEST(TimerFactory, MakesEachNamedTimerOnce) {
  CHiFreqTimer* arts = pTimerFactory.GetTimer("    | -> arts");
  EXPECT_EQ(pTimerFactory.GetTimer("    | -> arts"), arts);
  EXPECT_EQ(pTimerFactory.FindTimer("    | -> arts"), arts);
  EXPECT_NE(pTimerFactory.GetTimer("    | -> hues"), arts);
  EXPECT_GT(pTimerFactory.GetTimer("    | -> hues")->GetNumber(), arts->GetNumber());
  pTimerFactory.Clear();
}

TEST(TimerFactory, ANameNeverMadeEndsTheProgram) {
  EXPECT_EXIT(pTimerFactory.FindTimer("nope"), testing::ExitedWithCode(1), "Error: Timer not found: nope");
}

TEST(TimerFactory, FormatsDurationsByTheirSize) {
  const std::pair<double, const char*> cases[] = {
      {1234.5, "1.23 seconds "},     {500.01, "0.50 seconds "},    {500, "500.00 milli secs "},
      {12.345, "12.35 milli secs "}, {1, "1000.00 micro secs "}, {0.5, "500.00 micro secs "},
      {0, "0.00 micro secs "},       {-12.345, "-12.35 milli secs "},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(pTimerFactory.FormatDuration(ms), text) << ms;
}

TEST(TimerFactory, CalibrationMeasuredTheCostsOfThisMachine) {
  EXPECT_DOUBLE_EQ(pTimerCalibration.ticksPerMillisecond, 1e6);
  EXPECT_GT(pTimerCalibration.startCost, 0);
  EXPECT_LT(pTimerCalibration.startCost, 1);  // a counter read is far below a millisecond
}

// A machine whose every counter read takes 1 microsecond (1000 counts): a start costs one read,
// and a timer started and stopped inside another adds its two reads and the outer stop's one,
// less the outer timer's own start, which its total already leaves out.
int64_t SlowCounter() {
  static int64_t now = 0;
  return now += 1000;
}

TEST(TimerFactory, CalibrationMeasuresWhatStartsAndNestedTimersCost) {
  const TimerCalibration saved = pTimerCalibration;
  pTimerCalibration.readCounter = SlowCounter;
  pTimerFactory.Calibrate(pTimerCalibration);
  const TimerCalibration measured = pTimerCalibration;
  pTimerCalibration = saved;
  EXPECT_DOUBLE_EQ(measured.startCost, 0.001 * 10001 / 10000);  // the reads between the two of the timer
  EXPECT_NEAR(measured.nestedPlainCost, 0.003 - measured.startCost, 1e-12);
  EXPECT_NEAR(measured.nestedFlaggedCost, 0.003 - measured.startCost, 1e-12);
}

}  // namespace
