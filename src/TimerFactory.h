#pragma once

#include <map>
#include <memory>
#include <string>

#include "HiFreqTimer.h"

// The registry of named profiling timers. Building it calibrates the timers, which takes a
// little over 100 ms.
class CTimerFactory {
 public:
  CTimerFactory();
  virtual ~CTimerFactory() = default;
  CTimerFactory(const CTimerFactory&) = delete;
  CTimerFactory& operator=(const CTimerFactory&) = delete;

  // The timer of that name, made (not started) on first use.
  CHiFreqTimer* GetTimer(const std::string& name);
  // The timer of that name; a name never made ends the program.
  CHiFreqTimer* FindTimer(const std::string& name);
  // "1.23 seconds ", "12.35 milli secs " or "500.00 micro secs "; valid until the next call.
  const std::string& FormatDuration(double milliseconds);
  void Clear();
  void Calibrate(TimerCalibration& calibration);

 private:
  std::map<std::string, std::unique_ptr<CHiFreqTimer>> timers_;
  std::string formatted_;
};

extern CTimerFactory pTimerFactory;
