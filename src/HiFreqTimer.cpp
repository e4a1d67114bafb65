/*
 * Times stretches of code and takes off what the timing itself cost. Start and Stop bracket a run,
 * store its milliseconds as a sample and count, through the shared pTimerCalibration, the timers
 * started meanwhile; GetTotal sums the finished runs. The calibration must be filled in first,
 * since Stop divides by its ticksPerMillisecond.
 */
#include "HiFreqTimer.h"

#include <numeric>

namespace {
// A flagged start costs more than a plain one by this factor.
constexpr double kFlaggedStartWeight = 1.4;
}  // namespace

CHiFreqTimer::CHiFreqTimer() : number_(++pTimerCalibration.timerNumber) {}

CHiFreqTimer::~CHiFreqTimer() { Stop(); }

void CHiFreqTimer::Start(bool flagged) {
  if (running_) return;
  TimerCalibration& c = pTimerCalibration;
  if (flagged) {
    ++ownFlaggedStarts_;
    ++c.flaggedStarts;
  } else {
    ++ownPlainStarts_;
    ++c.plainStarts;
  }
  // Copied after this start is counted, so the difference in Stop holds only later starts.
  plainStartsAtStart_ = c.plainStarts;
  flaggedStartsAtStart_ = c.flaggedStarts;
  running_ = true;
  startCount_ = c.readCounter();
}

void CHiFreqTimer::Stop() {
  if (!running_) return;
  const TimerCalibration& c = pTimerCalibration;
  int64_t now = c.readCounter();
  double elapsed = static_cast<double>(now - startCount_) / c.ticksPerMillisecond;
  running_ = false;
  nestedPlainStarts_ += c.plainStarts - plainStartsAtStart_;
  nestedFlaggedStarts_ += c.flaggedStarts - flaggedStartsAtStart_;
  samples_.push_back(elapsed);
}

double CHiFreqTimer::GetTotal() const {
  const TimerCalibration& c = pTimerCalibration;
  double measured = std::accumulate(samples_.begin(), samples_.end(), 0.0);
  // Two flagged starts and one plain start weigh 2 * 1.4 + 1 = 3.8 start costs.
  double overhead = (ownFlaggedStarts_ * kFlaggedStartWeight + ownPlainStarts_) * c.startCost +
                    nestedFlaggedStarts_ * c.nestedFlaggedCost + nestedPlainStarts_ * c.nestedPlainCost;
  double total = measured - overhead;
  return total < 0 ? 0 : total;
}
