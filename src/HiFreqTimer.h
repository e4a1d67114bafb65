#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Counter.h"

// What every profiling timer shares: the counter's resolution, how many timers were started
// so far, and what starting and stopping a timer costs, as CTimerFactory measured it.
struct TimerCalibration {
  double ticksPerMillisecond = 0;
  int timerNumber = 0;
  int plainStarts = 0;
  int flaggedStarts = 0;
  double startCost = 0;          // milliseconds of one counter read
  double nestedPlainCost = 0;    // what a plain start/stop of another timer adds to a running one
  double nestedFlaggedCost = 0;  // the same for a flagged start/stop
  int64_t (*readCounter)() = Platform::ReadCounter;  // tests put a clock of their own here
};

extern TimerCalibration pTimerCalibration;

// A named stopwatch on the high-resolution counter. Its total is corrected by the measured
// cost of its own starts and of the timers started while it ran.
class CHiFreqTimer {
 public:
  CHiFreqTimer();
  virtual ~CHiFreqTimer();
  CHiFreqTimer(const CHiFreqTimer&) = delete;
  CHiFreqTimer& operator=(const CHiFreqTimer&) = delete;

  // Does nothing while running: a timer started twice stays in its first run.
  void Start(bool flagged);
  void Stop();
  // Milliseconds over every run since the timer was made, never below 0.
  double GetTotal() const;
  size_t GetSampleCount() const { return samples_.size(); }
  int GetNumber() const { return number_; }

 private:
  int64_t startCount_ = 0;
  int number_;
  bool running_ = false;
  std::vector<double> samples_;
  int plainStartsAtStart_ = 0;
  int nestedPlainStarts_ = 0;
  int ownPlainStarts_ = 0;
  int flaggedStartsAtStart_ = 0;
  int nestedFlaggedStarts_ = 0;
  int ownFlaggedStarts_ = 0;
};

// Starts a timer and stops it when the scope ends.
class CTimerProxy {
 public:
  explicit CTimerProxy(CHiFreqTimer* timer, bool flagged = false) : timer_(timer) { timer_->Start(flagged); }
  virtual ~CTimerProxy() { timer_->Stop(); }
  CTimerProxy(const CTimerProxy&) = delete;
  CTimerProxy& operator=(const CTimerProxy&) = delete;

 private:
  CHiFreqTimer* timer_;
};
