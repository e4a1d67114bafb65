#pragma once

// A step of the process's end, run where it stands among the process-lifetime objects when they
// are destroyed. It deletes what a global pointer still holds when the orderly shut-down never
// ran (an exception out of the frame loop), so that nothing is left to the operating system.
class ExitStep {
 public:
  explicit ExitStep(void (*step)()) : step_(step) {}
  ~ExitStep() { step_(); }
  ExitStep(const ExitStep&) = delete;
  ExitStep& operator=(const ExitStep&) = delete;

 private:
  void (*step_)();
};
