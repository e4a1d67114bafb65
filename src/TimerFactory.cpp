/*
 * Keeps profiling timers by name and measures what the timing itself costs. Building the factory
 * calibrates at once, before a caller can ask it for a timer. Calibration borrows the registry for
 * its own timers and clears it afterwards, so pointers from GetTimer or FindTimer are dead after
 * Calibrate as well as after Clear.
 */
#include "TimerFactory.h"

#include <cmath>
#include <cstdio>

#include "platform/Counter.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Thread.h"

CTimerFactory::CTimerFactory() { Calibrate(pTimerCalibration); }

CHiFreqTimer* CTimerFactory::GetTimer(const std::string& name) {
  // A new name gets an empty slot here, which the next line fills, so FindTimer does not meet a
  // null entry.
  std::unique_ptr<CHiFreqTimer>& timer = timers_[name];
  if (!timer) timer = std::make_unique<CHiFreqTimer>();
  return timer.get();
}

CHiFreqTimer* CTimerFactory::FindTimer(const std::string& name) {
  auto found = timers_.find(name);
  if (found == timers_.end()) {
    Platform::ShowMessageBox("Error", "Timer not found: " + name);
    Platform::EndProcess(1);
  }
  return found->second.get();
}

const std::string& CTimerFactory::FormatDuration(double milliseconds) {
  const char* sign = milliseconds < 0 ? "-" : "";
  double ms = std::fabs(milliseconds);
  char text[64];
  // Both limits are exclusive: 500 gives "500.00 milli secs " and 1 gives "1000.00 micro secs ".
  if (ms > 500) {
    snprintf(text, sizeof(text), "%s%.2f seconds ", sign, ms * 0.001);
  } else if (ms > 1) {
    snprintf(text, sizeof(text), "%s%.2f milli secs ", sign, ms);
  } else {
    snprintf(text, sizeof(text), "%s%.2f micro secs ", sign, ms * 1000);
  }
  formatted_ = text;
  return formatted_;
}

void CTimerFactory::Clear() { timers_.clear(); }

void CTimerFactory::Calibrate(TimerCalibration& c) {
  c.timerNumber = 0;
  c.plainStarts = 0;
  c.flaggedStarts = 0;
  c.startCost = c.nestedPlainCost = c.nestedFlaggedCost = 0;
  c.ticksPerMillisecond = static_cast<double>(Platform::CounterFrequency()) * 0.001;

  Platform::ThreadPriority priority = Platform::GetThreadPriority();
  Platform::SetThreadPriority(Platform::ThreadPriority::Highest);
  Platform::Sleep(100);

  constexpr int kReads = 10000;
  CHiFreqTimer* overhead = GetTimer("ss overhead");
  overhead->Start(false);
  volatile int64_t sink = 0;
  for (int i = 0; i < kReads; ++i) sink = c.readCounter();
  (void)sink;
  overhead->Stop();
  c.startCost = overhead->GetTotal() / kReads;
  Clear();

  // Each cost is measured while the ones not yet known are still 0.
  for (bool flagged : {false, true}) {
    constexpr int kRounds = 1000;
    CHiFreqTimer* nested = GetTimer("nested");
    for (int i = 0; i < kRounds; ++i) {
      CTimerProxy proxy(nested);
      CHiFreqTimer* sub = GetTimer("sub");
      sub->Start(flagged);
      sub->Stop();
    }
    (flagged ? c.nestedFlaggedCost : c.nestedPlainCost) = nested->GetTotal() / nested->GetSampleCount();
    // The flagged round then starts with new timers, so the plain round's samples stay out of its
    // average.
    Clear();
  }

  Platform::SetThreadPriority(priority);
}
