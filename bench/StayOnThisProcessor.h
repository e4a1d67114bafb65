// Pins the calling thread to the processor it runs on now. The processors of a shared machine
// need not be equally fast, so two sides of a ratio are measured on the same one.
#pragma once

#include <sched.h>

inline void StayOnThisProcessor() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}
